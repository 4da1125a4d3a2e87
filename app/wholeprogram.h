#pragma once

#include <memory>

struct AppContext;
class Aboutform;
class HelpWindow;
class MDIForm1;
class ProgramParts;
namespace tbn::playback {
class DeviceCatalogue;
}

// The whole program put together: the main window, the parts around it, the help and About
// windows, the handling of a settled resize, and the start-up that loads the data and enters the
// first task. The program's start, the tests and the screenshot tour all assemble it this way.
// The context (string table loaded, finder and dialogue service installed) outlives it.
class WholeProgram
{
public:
    // devices: where the sound finds its MIDI devices; null gives a recording device that sounds
    // nothing.
    explicit WholeProgram(AppContext &context, std::unique_ptr<tbn::playback::DeviceCatalogue> devices = {});
    ~WholeProgram();
    WholeProgram(const WholeProgram &) = delete;
    WholeProgram &operator=(const WholeProgram &) = delete;

    // Runs the start-up (settings and layout, data, first task, welcome) with the splash up at
    // least minimumSplashMs; false when it ended with an error, already reported.
    bool start(int minimumSplashMs);
    // Whether the start-up captured the window layout for this screen.
    bool layoutCaptured() const { return m_layoutCaptured; }

    MDIForm1 &window() { return *m_window; }
    ProgramParts &parts() { return *m_parts; }

private:
    HelpWindow &help();

    AppContext &m_context;
    std::unique_ptr<MDIForm1> m_window;
    std::unique_ptr<ProgramParts> m_parts;
    std::unique_ptr<Aboutform> m_about;
    HelpWindow *m_help = nullptr; // a child of the window, made on first use
    bool m_layoutCaptured = false;
};
