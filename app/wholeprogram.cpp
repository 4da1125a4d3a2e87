/*
 * Builds the main window, connects its resize, help, web-help and About signals to handlers,
 * installs the window scaler and then creates the program parts around the window. start runs a
 * Starter on the window and the parts' start-up hooks and keeps whether it captured the layout;
 * the help window is made on the first request.
 */
#include "wholeprogram.h"

#include "aboutform.h"
#include "appcontext.h"
#include "dialogueclass.h"
#include "helpwindow.h"
#include "mdiform1.h"
#include "outputbackend.h"
#include "program.h"
#include "screenscale.h"
#include "starter.h"
#include "windowscaler.h"

#include <QDir>

WholeProgram::WholeProgram(AppContext &context, std::unique_ptr<tbn::playback::DeviceCatalogue> devices)
    : m_context(context), m_window(std::make_unique<MDIForm1>(context))
{
    MDIForm1 &window = *m_window;
    // Each connection has the window as its context object, so Qt drops the connection when the
    // window is destroyed.
    QObject::connect(&window, &MDIForm1::resizeSettled, &window, [&window] { FormResizeClass::Activate(window); });
    QObject::connect(&window, &MDIForm1::helpRequested, &window, [this](int command) { help().Choose(command); });
    QObject::connect(&window, &MDIForm1::internetHelpRequested, &window, [this] {
        const QString page = m_context.paths.shippedFile(QStringLiteral("Help/tbx.htm"));
        if (m_context.dialogues)
            RunAppClass::OpenApp(m_window.get(), page, *m_context.dialogues, m_context.strings);
    });
    QObject::connect(&window, &MDIForm1::aboutRequested, &window, [this] {
        // Each About request makes a new form, and the assignment destroys the one made before.
        m_about = std::make_unique<Aboutform>(m_context.strings, m_window.get());
        m_about->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        m_about->show();
        m_about->centreOnScreen();
    });
    // Every secondary window and message box from now on is scaled as the main window is.
    new WindowScaler(window);
    // The parts are made after the scaler and the connections, and receive the device catalogue,
    // which may be null.
    m_parts = std::make_unique<ProgramParts>(context, window, std::move(devices));
}

WholeProgram::~WholeProgram()
{
    // The tools hold on to the window's parts: they go first, the window last.
    m_parts.reset();
    m_about.reset();
    m_window.reset();
}

bool WholeProgram::start(int minimumSplashMs)
{
    Starter starter(m_context, *m_window, m_parts->startupHooks());
    starter.minimumSplashMs = minimumSplashMs;
    const bool started = starter.Application();
    // Read after Application returns, whether the start-up succeeded or not.
    m_layoutCaptured = starter.layoutCaptured();
    return started;
}

HelpWindow &WholeProgram::help()
{
    if (!m_help)
        m_help = new HelpWindow(m_context.paths.shippedFile(QStringLiteral("Help")), m_window.get());
    return *m_help;
}
