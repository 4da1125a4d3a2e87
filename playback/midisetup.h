#pragma once

#include <QString>

#include <array>
#include <cstdint>

class MCIClass;
class StringTable;

// What the MIDI settings window does to the player, apart from showing it: which parts play, the
// tones the jazz line may use, the rhythm patterns and their weights, and the values Cancel puts
// back.
class MidiSetup
{
public:
    // Tabs of the window.
    enum Tab { InstrumentsTab = 0, DeviceTab = 1, JazzTab = 2 };
    // Bits of the player's voice mask that the tone boxes set: b3, 3, #3, b5, 5, #5, 7.
    static constexpr std::array<int, 7> kToneBits{3, 4, 5, 6, 7, 8, 10};
    static constexpr int kToneCaptions = 1031; // "b3" ... "7"
    static constexpr int kToneNames = 1038;    // "b3rd, " ... "7th"
    static constexpr int kPatterns = 4;

    explicit MidiSetup(MCIClass &player) : m_player(player) {}

    // Takes the values Cancel puts back: notes per bar, octaves, root chance, instruments, rhythm
    // patterns and weights.
    void remember();
    // Puts them back; the instruments go to the device again.
    void restore();

    // Which parts play, from the tab shown and the boxes: on the jazz tab only the jazz (the
    // guitar silent whatever its box says); elsewhere as the boxes say.
    void applyParts(int tab, bool jazzBox, bool melodyBox, bool guitarBox);

    bool toneAllowed(int bit) const;
    void setTone(int bit, bool allowed);
    // "Play Root,  " followed by the names of the allowed tones, without a final comma.
    QString tonesLine(const StringTable &strings) const;
    // The tone box's tool tip: the general text and the tone's name without its last two characters.
    static QString toneTip(const StringTable &strings, int box);

    // 6 or 8 notes a bar, with the rhythm presets for it.
    void setNotesPerBar(int notes);
    // Whether pattern `row` starts a note in slot `slot`; a click toggles it.
    bool rhythmCell(int row, int slot) const;
    void toggleRhythmCell(int row, int slot);
    // Pattern weight `index` (0..100). The four are never all 0: a weight that would make them so
    // is taken as 1. Returns the weight taken.
    int setWeight(int index, int value);

private:
    struct Snapshot
    {
        int16_t notesPerBar = 8;
        int16_t jazzOctave = 0;
        int16_t melodyOctave = 0;
        float scaleChance = 0;
        std::array<uint8_t, 3> instruments{};
        std::array<int32_t, kPatterns> masks{};
        std::array<int32_t, kPatterns> weights{};
    };

    MCIClass &m_player;
    Snapshot m_snapshot;
};
