/*
 * Opens the guitar picture chooser from two commands. The chooser is made on first use and kept.
 * While it is open, the main window's choices are switched off and sound is silenced. OK shows a
 * wait message, displays the guitar again and repositions it. Closing clears the open flag and
 * lets the current tool reset the main window.
 */
#include "guitarpictureparts.h"

#include "appcontext.h"
#include "backdrop.h"
#include "expertclass.h"
#include "guiclass.h"
#include "guitargraphics.h"
#include "mdiform1.h"
#include "screenscale.h"

namespace {
constexpr int kPleaseWait = 41;
constexpr int kHelpTopic = 90;
} // namespace

GuitarPictureParts::GuitarPictureParts(AppContext &context, MDIForm1 &window, GuitarGraphics &graphics)
    : QObject(&window), m_context(context), m_main(window), m_graphics(graphics)
{
    window.provideCommand(QStringLiteral("BackMenu"), [this] { showBackdrop(); });
    window.provideCommand(QStringLiteral("BackGrndButton"), [this] { showBackdrop(); });
}

GuitarPictureParts::~GuitarPictureParts()
{
    if (m_backdrop)
        m_backdrop->hide();
}

void GuitarPictureParts::showBackdrop()
{
    if (!m_backdrop) {
        m_backdrop = std::make_unique<Backdrop>(m_graphics, m_context.strings, *m_context.dialogues,
                                                m_context.paths.shippedFile(QStringLiteral("guitar")), &m_main);
        connect(m_backdrop.get(), &Backdrop::accepted, this, &GuitarPictureParts::applied);
        connect(m_backdrop.get(), &Backdrop::closed, this, &GuitarPictureParts::closed);
    }
    // A second request while the chooser is open only raises it.
    if (m_open) {
        m_backdrop->raise();
        return;
    }
    m_open = true;
    GUIClass(m_main).childFormControl(false, false, false, false, false, false, false, false);
    // Both callbacks are optional and are skipped when unset.
    if (silenceOutput)
        silenceOutput();
    // The chooser is scaled only when the font scale is not 1.
    if (const double factor = ScreenScale(m_main).fontScale(); factor != 1)
        m_backdrop->scaleTo(factor);
    m_backdrop->Open(m_graphics.Orientation(), m_graphics.Mirror());
    m_backdrop->adjustSize();
    const QRect main = m_main.frameGeometry();
    // Moves the chooser so that its centre sits on the centre of the main window's frame.
    m_backdrop->move(main.center() - m_backdrop->rect().center());
    m_backdrop->show();
    WindowPosClass::SetFrontChild(m_main, m_backdrop.get(), true);
    m_context.Expert().setHelpContext(kHelpTopic);
}

void GuitarPictureParts::unload()
{
    // Only an open chooser is closed.
    if (m_open && m_backdrop)
        m_backdrop->close();
}

void GuitarPictureParts::applied()
{
    m_context.Expert().MainMessage(m_context.strings.text(kPleaseWait), false);
    if (displayGuitar)
        displayGuitar();
    m_main.PositionGuitar();
}

void GuitarPictureParts::closed()
{
    WindowPosClass::SetFrontChild(m_main, m_backdrop.get(), false);
    // The tool takes the main window back.
    if (m_context.CurrentTool)
        m_context.CurrentTool->reset();
    m_open = false;
}
