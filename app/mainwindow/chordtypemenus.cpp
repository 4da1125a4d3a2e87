/*
 * Fills a given menu with one action per chord-type entry. Each entry's group chooses a per-group
 * counter, which names the action (for example Minor(2)) and caps the group at Capacity.
 * Triggering an action emits chordTypeChosen with that entry's index in the list.
 */
#include "chordtypemenus.h"

#include <QAction>
#include <QMenu>

ChordTypeMenus::ChordTypeMenus(QMenu *chordMenu, QObject *parent) : QObject(parent), m_menu(chordMenu) {}

void ChordTypeMenus::setChordTypes(const QList<ChordTypeEntry> &types)
{
    // Earlier actions and separators are deleted first, so each call replaces the items instead of
    // adding to them.
    qDeleteAll(m_items);
    qDeleteAll(m_separators);
    m_items.clear();
    m_separators.clear();
    static const char *const names[] = {"Major", "Minor", "Augmented", "Diminished"};
    std::array<int, 4> counts{};
    int lastGroup = -1;
    for (int type = 0; type < types.size(); ++type) {
        const int g = int(types[type].group);
        // The counter grows even for skipped entries. The 22nd major gets i 21, no item, and later
        // entries still emit their own list index.
        const int i = counts[size_t(g)]++;
        if (i >= Capacity[size_t(g)])
            continue;
        // A separator goes before each run of one group. Interleaved groups would add one
        // separator at every switch.
        if (g != lastGroup) {
            m_separators << m_menu->addSeparator();
            lastGroup = g;
        }
        QAction *a = m_menu->addAction(types[type].LongName);
        a->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(names[g])).arg(i));
        connect(a, &QAction::triggered, this, [this, type] { emit chordTypeChosen(int16_t(type)); });
        m_items << a;
    }
}

void ChordTypeMenus::setEnabled(bool on)
{
    for (QAction *a : m_items)
        a->setEnabled(on);
}
