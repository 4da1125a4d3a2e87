#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <array>
#include <cstdint>

class ChordFiler;

// One line of the chord selector's chord-type list: indent 1 (top level) or 2 (under the
// heading above it), and the chord type it stands for (in scale mode: type + 65536 x root).
struct OutlineLine
{
    QString text;
    int16_t indent = 1;
    int32_t itemData = 0;
};

// The look of one note marker Shape1(k) at the foot of the chord selector.
struct SelectorMarker
{
    QColor fill = Qt::white;
    int borderWidth = 1;
    bool chordNote = false; // drawn with the strong border of a chord note
};

// The chord selector's window-free logic: the chord-type list and the note markers.
class clsChordSelect
{
public:
    static constexpr uint32_t ScaleNoteBgr = 0x00FF8080;

    explicit clsChordSelect(const ChordFiler &filer) : m_filer(filer) {}

    // The chord-type list: per group (majors with 3 types at the top level, minors with 1,
    // augmented with none) the group's first type as heading, its further types nested under it,
    // then its first `a` types after the heading at the top level; the diminished type last.
    QList<OutlineLine> FillChordTypeCombo() const;

    // The markers for a chord-type mask over a scale: marker k is a scale colour when bit k of
    // scaleItemData is set, white otherwise; each chord note (relative to the scale root, list
    // index scaleRootIndex) gets the strong border, the chord's root yellow.
    static std::array<SelectorMarker, 12> DrawChord(int32_t chordInt, int32_t scaleItemData, int root,
                                                    int scaleRootIndex);

private:
    const ChordFiler &m_filer;
};
