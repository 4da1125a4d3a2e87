#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class PickOutline;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class StringTable;
struct StrummerButtons;

// The controls of the pick set-up panel on the tab strip SSTabStrums: on tab 0 the pick outline
// otlStrum1 with the pick buttons, on tab 1 the library list File1 with "<<", ">>" and ">", and
// under both the Select and Finish buttons. It shows what the pick groups manager holds and
// passes the clicks on; it decides nothing itself.
class PickPanel : public QObject
{
    Q_OBJECT
public:
    PickPanel(QTabWidget *tabs, const StringTable &strings, QObject *parent = nullptr);

    QTabWidget *tabs() const { return m_tabs; }
    QTreeWidget *outline() const { return m_outline; }
    QListWidget *fileList() const { return m_files; }
    // A button by its name (btnEditPick, ssCmdOkStrum, btnGetArchive, ...).
    QPushButton *button(const QString &name) const;

    // The outline shown afresh from the model (headings at the top level, picks under them).
    void showOutline(const PickOutline &outline);
    void showSelection(int index);
    void showExpanded(int index, bool expanded);
    void scrollToEnd();
    void showLibrary(const QStringList &files);
    void showButtons(const StrummerButtons &buttons);
    // Finish shows only beside the sequencer.
    void showCancel(bool shown);

signals:
    // An outline item was clicked (its index in the model's flat list).
    void outlineClicked(int index);
    void libraryClicked(const QString &fileName);
    // One of the buttons was clicked.
    void buttonClicked(const QString &name);

private:
    QPushButton *addButton(QWidget *parent, const char *name, int caption, int tip);
    QTreeWidgetItem *itemAt(int index) const;

    const StringTable &m_strings;
    QTabWidget *m_tabs;
    QTreeWidget *m_outline = nullptr;
    QListWidget *m_files = nullptr;
    QList<QPushButton *> m_buttons;
    QList<QTreeWidgetItem *> m_items; // by flat index
};
