#pragma once

#include "chorddiagram.h"

#include <QHash>
#include <QObject>
#include <QPoint>
#include <QString>

#include <cstdint>
#include <optional>

class QFrame;
class QLabel;
class QScrollBar;
class QWidget;
class StringTable;

// What the stored-chord strip writes behind its pictures: the scale being played (bold, red) and
// the guitar's hand and view (black), one line each.
struct StripFootNotes
{
    QString scale;
    QString guitar;

    bool operator==(const StripFootNotes &) const = default;
};

// The foot notes for a scale name (empty: none chosen yet, the line says where to choose one)
// and the guitar's Orientation and Mirror (1: right-handed, lap view).
StripFootNotes writeFootNotes(const StringTable &strings, const QString &scaleName, int orientation, int mirror);

// The stored-chord strip Picture2 at the foot of the main window: one picture Picture1(i) per
// stored chord (stored chord i + 1), fifteen to a bank, and the bank slider VSlBank.
class StoredChordPanel : public QObject
{
    Q_OBJECT
public:
    static constexpr int ChordsPerBank = 15;
    static constexpr int Banks = 7; // 105 stored chords

    explicit StoredChordPanel(QWidget *parent, QObject *owner = nullptr);

    QFrame *strip() const;
    QScrollBar *bankSlider() const { return m_bank; }

    // Position of stored chord n (1-based) within its bank: n mod 15, 15 when the remainder is 0.
    static int positionInBank(int n);
    // Left edge of stored chord n: a x first picture's left + (a - 1) x picture width.
    static int pictureLeft(int n, int firstLeft, int pictureWidth);

    // The picture of stored chord index + 1, made when first asked for; nullptr outside 0..104.
    QLabel *picture(int index);
    QLabel *existingPicture(int index) const;
    // What picture `index` shows (none before it was first drawn).
    void setDiagram(int index, const ChordDiagram &diagram) { m_diagrams.insert(index, diagram); }
    std::optional<ChordDiagram> diagram(int index) const;

    // The foot notes the strip shows behind its pictures.
    void setFootNotes(const StripFootNotes &notes);
    const StripFootNotes &footNotes() const;

    // While on (the Sequencer is open), a picture pressed and moved is dragged: its drag carries
    // the picture's index in the grid's drag format.
    void setDragEnabled(bool on) { m_dragEnabled = on; }
    bool dragEnabled() const { return m_dragEnabled; }

signals:
    void bankChosen(int16_t bank);
    // Picture i (0-based) was pressed with the left button.
    void pictureClicked(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void startDrag(QLabel *picture, int index);

    class Strip;
    Strip *m_strip;
    QScrollBar *m_bank;
    QHash<int, ChordDiagram> m_diagrams;
    bool m_dragEnabled = false;
    int m_pressedIndex = -1; // the picture under the pressed left button, -1 for none
    QPoint m_pressedAt;
};
