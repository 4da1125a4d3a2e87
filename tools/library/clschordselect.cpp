/*
 * Turns the chord filer's group counts and names into the selector's list lines, and two 12-bit
 * masks into the note markers' looks. Neither step touches a widget, and DrawChord needs no filer.
 */
#include "clschordselect.h"

#include "chordfiler.h"

QList<OutlineLine> clsChordSelect::FillChordTypeCombo() const
{
    QList<OutlineLine> lines;
    const int usable = m_filer.usableTypes();
    // Negative types and types at or past usableTypes are dropped silently, so a short table
    // yields a shorter list.
    auto add = [&](int type, int16_t indent) {
        if (type >= 0 && type < usable)
            lines.append({m_filer.LongName(type), indent, type});
    };
    struct Group
    {
        int a;
        int count;
    };
    const Group groups[] = {{3, m_filer.NumberMajor}, {1, m_filer.NumberMinor}, {0, m_filer.NumberAugmented}};
    int t = 0;
    for (const Group &g : groups) {
        if (g.count <= 0)
            continue;
        add(t, 1);
        // With NumberMajor 6 and t 0, this gives heading 0, then 4 and 5 nested, then 1, 2 and 3
        // at the top level.
        for (int type = t + g.a + 1; type <= t + g.count - 1; ++type)
            add(type, 2);
        for (int type = t + 1; type <= t + g.a && type <= t + g.count - 1; ++type)
            add(type, 1);
        t += g.count;
    }
    if (m_filer.NumberChordTypes > 0)
        add(m_filer.NumberChordTypes - 1, 1);
    return lines;
}

std::array<SelectorMarker, 12> clsChordSelect::DrawChord(int32_t chordInt, int32_t scaleItemData, int root,
                                                         int scaleRootIndex)
{
    std::array<SelectorMarker, 12> markers{};
    const QColor scaleColour(ScaleNoteBgr & 0xFF, (ScaleNoteBgr >> 8) & 0xFF, (ScaleNoteBgr >> 16) & 0xFF);
    for (int k = 0; k < 12; ++k) {
        markers[size_t(k)].fill = (scaleItemData >> k) & 1 ? scaleColour : QColor(Qt::white);
        markers[size_t(k)].borderWidth = 1;
    }
    for (int k = 0; k < 12; ++k) {
        if (!((chordInt >> k) & 1))
            continue;
        // This is chord note k's offset from the scale root, kept in 0..11 even for negative sums,
        // and offset 0 goes to the last marker. For example, root 3, k 4 and scale root 5 give
        // offset 2, which is marker 1.
        int j = ((root + k - scaleRootIndex + 12) % 12 + 12) % 12;
        if (j == 0)
            j = 12;
        SelectorMarker &m = markers[size_t(j - 1)];
        m.chordNote = true;
        m.borderWidth = 3;
        if (k == 0)
            m.fill = Qt::yellow;
    }
    return markers;
}
