#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

#include <array>
#include <cstdint>

class DialogueService;
class StringTable;
class clsChordSeeker;

// What the chord filter needs from the main window.
class ChordFilterHost
{
public:
    virtual ~ChordFilterHost() = default;
    // Sets the action code and runs the current tool's Exec (210 search, 4 default chords).
    virtual void execCurrentTool(int16_t actionCode) = 0;
    // The main window's Filter button cmdExpert (shown in front, or hidden).
    virtual void setFilterButtonVisible(bool visible) = 0;
    // The chord picture chooser's caption is cleared.
    virtual void clearChooserCaption() = 0;
    // The main window's help text box and help context.
    virtual QString helpText() const = 0;
    virtual void setHelpText(const QString &text) = 0;
    virtual void setHelpContext(int context) = 0;
    // Busy pointer on or off.
    virtual void setBusy(bool busy) = 0;
    // The program is closing (the window then goes without touching the finder).
    virtual bool applicationClosing() const = 0;
};

// The chord filter without its window: the texts of its boxes and its check box, which it passes
// to the chord finder's search limits, reads back after the finder's corrections, and the title
// line that counts the chords found.
class ExtraChordFilter : public QObject
{
    Q_OBJECT
public:
    // The text boxes in the order of the window, top to bottom.
    enum Box { txtFretFrom, txtFretTo, txtFrom, txtTo, txtMaxStrings, txtFretSpread, txtOpenBelow, txtNumber };
    static constexpr int BoxCount = 8;
    static bool valid(Box box);
    static const char *boxName(Box box);
    static QString defaultText(Box box);
    static int maxLength(Box box);

    enum class UnloadResult { Unloaded, Hidden };

    ExtraChordFilter(clsChordSeeker &Finder, const StringTable &strings, DialogueService &dialogues,
                     ChordFilterHost &host, QObject *parent = nullptr);

    // Texts as typed; any text is taken (the finder corrects numbers).
    QString text(Box box) const { return valid(box) ? m_texts[size_t(box)] : QString(); }
    void setText(Box box, const QString &text);
    bool chkMutes() const { return m_mutes; }
    void setChkMutes(bool checked) { m_mutes = checked; }

    // The window is loaded: txtFretTo becomes the finder's NumberFrets, UnloadChoice false.
    void Load();
    bool isLoaded() const { return m_loaded; }

    // Puts the values into the finder (filter mode on), then ReadBack and SetTitle. A text in
    // txtOpenBelow that is no whole number is reported and that limit is left as it was.
    void SetParameters();
    // Shows the finder's current values.
    void ReadBack();
    // The count line from NumberExpertChords.
    void SetTitle();
    QString titlePart1() const { return m_title1; }
    QString titlePart2() const { return m_title2; }

    // "Filter up to": set the limits, search through the current tool, show the count first in
    // the help text.
    void cmdFindClick();
    // The window comes to the front: Filter button hidden, chooser caption cleared.
    void Activate();
    // The window is asked to close. Filter mode ends and the default chords return; unless the
    // main window asked for a real unload (UnloadChoice), the window is only hidden.
    UnloadResult QueryUnload();
    // A press on the close area (the rightmost twentieth of the background).
    static bool inCloseArea(double x, double width) { return x >= width * 19.0 / 20.0; }

    bool UnloadChoice() const { return m_unloadChoice; }
    void setUnloadChoice(bool value) { m_unloadChoice = value; }
    // Set by the main window's Filter button, cleared when the user closes the window.
    bool filterWanted() const { return m_filterWanted; }
    void setFilterWanted(bool wanted) { m_filterWanted = wanted; }
    QPoint rememberedPosition() const { return m_position; }
    void setRememberedPosition(const QPoint &position) { m_position = position; }

signals:
    void textsChanged();
    void titleChanged();

private:
    clsChordSeeker &m_finder;
    const StringTable &m_strings;
    DialogueService &m_dialogues;
    ChordFilterHost &m_host;

    std::array<QString, BoxCount> m_texts;
    bool m_mutes = false;
    bool m_loaded = false;
    bool m_unloadChoice = false;
    bool m_filterWanted = false;
    QPoint m_position;
    QString m_title1, m_title2;
};
