#pragma once

#include <QObject>

#include <functional>
#include <memory>

struct AppContext;
class Backdrop;
class GuitarGraphics;
class MDIForm1;

// The guitar picture chooser as the main window opens it (Set-up - Display - Guitar picture...
// and the guitar button BackGrndButton): the main window's choices are off while it is open,
// and OK shows the guitar chosen, in its size, hand and view. The window is made when first
// shown and kept for later uses.
class GuitarPictureParts : public QObject
{
    Q_OBJECT
public:
    GuitarPictureParts(AppContext &context, MDIForm1 &window, GuitarGraphics &graphics);
    ~GuitarPictureParts() override;

    void showBackdrop();
    // Closes it as Cancel does, when it is open (leaving a task).
    void unload();
    bool isOpen() const { return m_open; }
    Backdrop *window() const { return m_backdrop.get(); }

    // Displays the guitar again from the guitar settings.
    std::function<void()> displayGuitar;
    // Silences everything that sounds.
    std::function<void()> silenceOutput;

private:
    void applied();
    void closed();

    AppContext &m_context;
    MDIForm1 &m_main;
    GuitarGraphics &m_graphics;
    std::unique_ptr<Backdrop> m_backdrop;
    bool m_open = false;
};
