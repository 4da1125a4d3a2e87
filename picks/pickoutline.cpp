/*
 * Holds the outline as a flat list of indented items plus one selected index, and keeps that index
 * on the same item through inserts and removals. Every change to the items emits itemsChanged.
 * Selection and expansion signals are sent only when their value actually changes.
 */
#include "pickoutline.h"

PickOutline::PickOutline(QObject *parent) : QObject(parent) {}

PickOutline::Item PickOutline::item(int index) const
{
    if (index < 0 || index >= m_items.size())
        return Item{QString(), 0, 0, false};
    return m_items[index];
}

void PickOutline::setItemData(int index, int32_t data)
{
    if (index < 0 || index >= m_items.size())
        return;
    m_items[index].itemData = data;
    emit itemsChanged();
}

void PickOutline::setList(int index, const QString &text)
{
    if (index < 0 || index >= m_items.size())
        return;
    m_items[index].text = text;
    emit itemsChanged();
}

void PickOutline::setExpand(int index, bool expanded)
{
    if (index < 0 || index >= m_items.size() || m_items[index].expanded == expanded)
        return;
    m_items[index].expanded = expanded;
    emit expandChanged(index, expanded);
}

int PickOutline::AddItem(const QString &text, int index, int16_t indent, int32_t itemData)
{
    if (index < 0 || index > m_items.size())
        index = int(m_items.size());
    m_items.insert(index, Item{text, indent, itemData, false});
    // The selection moves with the items after the insert point: inserting at 2 while item 2 is
    // selected makes the selection 3.
    if (m_listIndex >= index)
        ++m_listIndex;
    emit itemsChanged();
    return index;
}

void PickOutline::RemoveItem(int index)
{
    if (index < 0 || index >= m_items.size())
        return;
    const int16_t indent = m_items[index].indent;
    int end = index + 1;
    // E.g. a heading at 4 with picks at 5 and 6, then a heading at 7: end becomes 7 and three
    // items go.
    while (end < m_items.size() && m_items[end].indent > indent)
        ++end;
    m_items.remove(index, end - index);
    const int old = m_listIndex;
    // A selection after the removed block shifts up by the block's size; a selection inside the
    // block is cleared.
    if (m_listIndex >= end)
        m_listIndex -= end - index;
    else if (m_listIndex >= index)
        m_listIndex = -1;
    emit itemsChanged();
    if (old != m_listIndex)
        emit listIndexChanged(m_listIndex);
}

void PickOutline::Clear()
{
    m_items.clear();
    const bool hadSelection = m_listIndex != -1;
    m_listIndex = -1;
    emit itemsChanged();
    if (hadSelection)
        emit listIndexChanged(-1);
}

void PickOutline::setListIndex(int index)
{
    // Any value out of range, including those below -1, clears the selection.
    if (index < -1 || index >= m_items.size())
        index = -1;
    if (index == m_listIndex)
        return;
    m_listIndex = index;
    emit listIndexChanged(index);
}
