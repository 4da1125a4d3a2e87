#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <cstdint>

// The data of the pick outline (the main window's tree list `otlStrum1`): group headings at
// indent 1 with item data 0 and, below each, its picks at indent 2 whose item data is the
// pick's key. The window mirrors this list and reports clicks back through setListIndex.
class PickOutline : public QObject
{
    Q_OBJECT
public:
    struct Item
    {
        QString text;
        int16_t indent = 1;
        int32_t itemData = 0;
        bool expanded = false;
    };

    explicit PickOutline(QObject *parent = nullptr);

    int ListCount() const { return int(m_items.size()); }
    const QList<Item> &items() const { return m_items; }
    // Reads of an index outside the list give an empty heading (text "", indent 0, data 0).
    Item item(int index) const;
    QString List(int index) const { return item(index).text; }
    int16_t Indent(int index) const { return item(index).indent; }
    int32_t ItemData(int index) const { return item(index).itemData; }
    void setItemData(int index, int32_t data);
    void setList(int index, const QString &text);
    void setExpand(int index, bool expanded);

    // Inserts at index (appends when index is at or beyond the end, or negative).
    // Returns the index the item went to.
    int AddItem(const QString &text, int index = -1, int16_t indent = 1, int32_t itemData = 0);
    // Removes the item together with the items nested below it (deeper indent), as an outline does.
    void RemoveItem(int index);
    void Clear();

    // The selected item, -1 for none.
    int ListIndex() const { return m_listIndex; }
    void setListIndex(int index);

signals:
    void itemsChanged();
    void listIndexChanged(int index);
    void expandChanged(int index, bool expanded);

private:
    QList<Item> m_items;
    int m_listIndex = -1;
};
