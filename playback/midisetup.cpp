/*
 * Carries the MIDI settings window's edits into the player it holds by reference: which parts
 * play, the voice mask's tone bits, the rhythm patterns and their weights. remember copies the
 * values Cancel puts back into a snapshot, and restore writes them to the player again, so
 * remember has to run before the edits that restore should undo. Each setter writes the player's
 * fields at once; there is no separate apply step.
 */
#include "midisetup.h"

#include "mciclass.h"
#include "scaleplayer.h"
#include "stringtable.h"

#include <algorithm>

void MidiSetup::remember()
{
    MCIClass &p = m_player;
    m_snapshot.notesPerBar = p.numberNotes;
    m_snapshot.jazzOctave = p.JazzOctave();
    m_snapshot.melodyOctave = p.MelodyOctave();
    m_snapshot.scaleChance = p.ScaleChance;
    m_snapshot.instruments = {p.InstrumentType, p.JazzInstrType, p.MelodyInstrType};
    for (int i = 0; i < kPatterns; ++i) {
        m_snapshot.masks[size_t(i)] = p.NoteMask(i);
        m_snapshot.weights[size_t(i)] = p.NoteMaskProb(i);
    }
}

void MidiSetup::restore()
{
    MCIClass &p = m_player;
    p.ScaleChance = m_snapshot.scaleChance;
    p.numberNotes = m_snapshot.notesPerBar;
    for (int i = 0; i < kPatterns; ++i) {
        p.setNoteMask(i, m_snapshot.masks[size_t(i)]);
        p.setNoteMaskProb(i, m_snapshot.weights[size_t(i)]);
    }
    // Called once all four patterns and weights are back, so it works from the restored weights.
    p.SetMonteCarlo();
    p.setJazzOctave(m_snapshot.jazzOctave);
    p.setMelodyOctave(m_snapshot.melodyOctave);
    // Compared before the fields are overwritten; afterwards they would always match and the
    // device would never be told.
    const bool instrumentsChanged = p.InstrumentType != m_snapshot.instruments[0] ||
                                    p.JazzInstrType != m_snapshot.instruments[1] ||
                                    p.MelodyInstrType != m_snapshot.instruments[2];
    p.InstrumentType = m_snapshot.instruments[0];
    p.JazzInstrType = m_snapshot.instruments[1];
    p.MelodyInstrType = m_snapshot.instruments[2];
    // The device still plays the instruments tried out: it is told the ones put back.
    if (instrumentsChanged)
        p.InitialiseChannels();
}

void MidiSetup::applyParts(int tab, bool jazzBox, bool melodyBox, bool guitarBox)
{
    const bool jazzTab = tab == JazzTab;
    // On the jazz tab the boxes are ignored: JazzOnly and JazzSequence are true and MelodySequence
    // false. Elsewhere an unticked guitar box also makes JazzOnly true.
    m_player.JazzOnly = jazzTab || !guitarBox;
    m_player.JazzSequence = jazzTab || jazzBox;
    m_player.MelodySequence = melodyBox && !jazzTab;
}

bool MidiSetup::toneAllowed(int bit) const
{
    return (m_player.vMask & (int32_t(1) << bit)) != 0;
}

void MidiSetup::setTone(int bit, bool allowed)
{
    if (allowed)
        m_player.vMask |= int32_t(1) << bit;
    else
        m_player.vMask &= ~(int32_t(1) << bit);
}

QString MidiSetup::tonesLine(const StringTable &strings) const
{
    // The text one past the last tone name heads the line, and the names of allowed tones follow
    // in kToneBits order. Each name ends in ", ", so trimming and chopping remove the last one's
    // comma.
    QString line = strings.text(kToneNames + int(kToneBits.size()));
    for (size_t i = 0; i < kToneBits.size(); ++i) {
        if (toneAllowed(kToneBits[i]))
            line += strings.text(kToneNames + int(i));
    }
    line = line.trimmed();
    if (line.endsWith(QLatin1Char(',')))
        line.chop(1);
    return line;
}

QString MidiSetup::toneTip(const StringTable &strings, int box)
{
    // chopped(2) drops the name's trailing ", ", e.g. "b3rd, " becomes "b3rd".
    return strings.text(129) + strings.text(kToneNames + box).chopped(2);
}

void MidiSetup::setNotesPerBar(int notes)
{
    m_player.numberNotes = int16_t(notes);
    // Any count other than 6 gets the eight-per-bar presets.
    const auto &presets = notes == 6 ? ScalePlayerClass::kSixPerBar : ScalePlayerClass::kEightPerBar;
    for (int i = 0; i < kPatterns; ++i)
        m_player.setNoteMask(i, presets[size_t(i)]);
}

bool MidiSetup::rhythmCell(int row, int slot) const
{
    // Slots outside 0..30 read as empty, which keeps the shift inside the 32-bit mask.
    return slot >= 0 && slot < 31 && (m_player.NoteMask(row) & (int32_t(1) << slot)) != 0;
}

void MidiSetup::toggleRhythmCell(int row, int slot)
{
    if (row < 0 || row >= kPatterns || slot < 0 || slot >= m_player.numberNotes || slot >= 31)
        return;
    // The pattern is what the grid shows: slots beyond the bar's notes fall away.
    const auto shown = int32_t((int64_t(1) << std::min<int>(m_player.numberNotes, 31)) - 1);
    m_player.setNoteMask(row, (m_player.NoteMask(row) ^ (int32_t(1) << slot)) & shown);
}

int MidiSetup::setWeight(int index, int value)
{
    if (index < 0 || index >= kPatterns)
        return 0;
    // A value of 150 is taken as 100. A 0 is taken as 1 when the other three weights are already
    // 0.
    int taken = std::clamp(value, 0, 100);
    if (taken == 0) {
        bool othersZero = true;
        for (int i = 0; i < kPatterns; ++i)
            othersZero = othersZero && (i == index || m_player.NoteMaskProb(i) == 0);
        if (othersZero)
            taken = 1;
    }
    m_player.setNoteMaskProb(index, taken);
    m_player.SetMonteCarlo();
    return taken;
}
