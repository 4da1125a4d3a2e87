#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

struct AppContext;
class Aboutform;
class MDIForm1;

// Steps of the start-up that belong to other parts of the program. An empty hook means the
// program has no such part and its step is passed over. A hook that returns false names the
// file in *file and the fault in *error and ends the start-up (an empty fault: already reported).
struct StartupHooks
{
    using Step = std::function<bool(QString *file, QString *error)>;
    Step fillTuningTypes;                                              // the tuning list and the preset tunings
    Step fillChordData;                                                // the chord-type table and the standard shapes
    Step addScales;                                                    // the scale lists
    Step displayGuitar;                                                // the guitar picture in the guitar window
    std::function<void(const std::array<QColor, 7> &)> setNoteColours; // the guitar's note colours
    std::function<void()> initMidi;                                    // MIDI settings and the output device
    std::function<void()> initPicks;                                   // a new sequence and the pick groups
    std::function<void()> selectFirstTuning;                           // the first tuning selected and applied
    std::function<void()> resetChordType;                              // the chord model's chord type back to 0
    std::function<void(const QString &file)> openSong;                 // the song file named on the command line
    // The guitar's orientation (1 right-handed, -1 left-handed) and view (1 lap, -1 mirror).
    std::function<int()> guitarOrientation;
    std::function<int()> guitarMirror;
};

// The start-up sequence: settings and window layout, captions, data, the first task, the
// splash and the welcome message.
class Starter
{
public:
    Starter(AppContext &context, MDIForm1 &window, StartupHooks hooks = {});
    // Re-enables the Set-up menu, the task choice and the main window.
    ~Starter();

    // Runs the start-up; false when it ended with an error (already reported) or because the user
    // closed the main window meanwhile (AppContext.Closing): start-up then ends at its next step.
    bool Application();

    // The welcome message for the guitar's orientation and view, pointing at the lessons and the
    // demonstrations where the program offers them.
    QString welcomeMessage(bool maximised) const;
    // Shipped files the program cannot start without; on failure *message says which and why.
    static bool checkDataFiles(const AppContext &context, QString *message);
    static const QStringList &requiredFiles();

    // The system's language identifier (tests replace it).
    std::function<QString()> languageId;
    // The splash stays up at least this long in all.
    static constexpr int DefaultMinimumSplashMs = 1000;
    int minimumSplashMs = DefaultMinimumSplashMs;
    // Whether the last run captured the layout.
    bool layoutCaptured() const { return m_capture; }

private:
    bool fail(const QString &file, const QString &reason);
    bool closedMeanwhile();
    void placeWindow();

    AppContext &m_context;
    MDIForm1 &m_window;
    StartupHooks m_hooks;
    std::unique_ptr<Aboutform> m_splash;
    bool m_capture = false;
};
