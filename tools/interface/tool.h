#pragma once

#include <cstdint>

// The tasks of the main window; the task tab strip's tab i selects task i + 1.
namespace Task {
constexpr int16_t None = 0;
constexpr int16_t Library = 1;
constexpr int16_t Designer = 2;
constexpr int16_t Matcher = 3;
constexpr int16_t Stored = 4;
constexpr int16_t Sequencer = 5;
constexpr int16_t Count = 5;
} // namespace Task

// What the main window asks the current tool to carry out (TaskState::ActionCode while it runs).
namespace Action {
constexpr int16_t None = 0;
constexpr int16_t Enter = 1;          // a task is entered; each tool's reset
constexpr int16_t Leave = 2;          // a task is left
constexpr int16_t RootOrType = 4;     // a root or a chord type has been chosen
constexpr int16_t FoundChord = 5;     // an entry of the found-chords list lstMain
constexpr int16_t Restart = 17;       // Backer, Edit - Restart, a change of the melody-match list
constexpr int16_t Delete = 18;        // Deleter, Edit - Delete
constexpr int16_t PictureClick = 19;  // a picture of the chord picture chooser
constexpr int16_t Store = 20;         // Saver, Edit - Store
constexpr int16_t StoredClick = 21;   // a stored-chord picture
constexpr int16_t FlushOrInsert = 23; // DeleteAll, Edit - Flush unused / Insert
constexpr int16_t Scroll = 210;       // the chord picture chooser was scrolled
constexpr int16_t Filter = 211;       // the chord filter button
constexpr int16_t StoreStandards = 212;
} // namespace Action

// The interface through which the main window drives whichever task is active: the four chord
// tools and the sequencer window. Actions reach a tool through TaskState::runAction, which keeps
// the action code readable (TaskState::ActionCode) while the tool runs; the main window never
// calls a concrete tool.
class Tool
{
public:
    virtual ~Tool() = default;

    // Carries out an action (an unhandled code does nothing); then, unless DisableHelp is set or
    // the action code has been set back to 0, calls Help.
    virtual void Exec(int16_t action) = 0;
    // Puts the tutorial message that fits the action code and the chord into the tutorial panel.
    virtual void Help() = 0;
    // Restores the tool's screen set-up, clears DisableHelp and shows its help.
    virtual void reset() = 0;
    // Sets the tool up afresh as when its task is entered.
    virtual void Initialize() = 0;

    // Suppresses Help after Exec (set while the chord selector or the pick groups manager is open).
    bool DisableHelp() const { return m_disableHelp; }
    void setDisableHelp(bool disable) { m_disableHelp = disable; }

    // Edit - Copy and Edit - Paste. Only the sequencer window offers them; a tool that does
    // answers true from HasClipboard, and the main window keeps both items disabled otherwise.
    virtual bool HasClipboard() const { return false; }
    virtual void Copy() {}
    virtual void Paste() {}

protected:
    Tool() = default;
    Tool(const Tool &) = delete;
    Tool &operator=(const Tool &) = delete;

private:
    bool m_disableHelp = true; // true when created
};
