/*
 * Ties the chord selector window to the main window. The chord-name panel and the mScales command
 * show it, and minimising unloads it while remembering that it was wanted. Restoring shows it
 * again only in the window state it was opened in. The selector is made on demand through the
 * models callback, and it is deleted later rather than at once, so its own handlers can finish
 * first. As the selector's host, this class presses root buttons, enables the main window, sets
 * the panel's frame and places the selector over the guitar area.
 */
#include "chordselectorparts.h"

#include "appcontext.h"
#include "dialogueservice.h"
#include "expertclass.h"
#include "guiclass.h"
#include "mdiform1.h"
#include "rootpanel.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>

#include <algorithm>

ChordSelectorParts::ChordSelectorParts(AppContext &context, MDIForm1 &window, std::function<ToolModels()> models)
    : m_context(context), m_window(window), m_models(std::move(models))
{
    // The filter routes the panel's clicks to eventFilter; the raised frame marks the selector as
    // available.
    QLabel *panel = window.rootPanel()->chordNamePanel();
    panel->installEventFilter(this);
    panel->setCursor(Qt::PointingHandCursor);
    panel->setFrameShadow(QFrame::Raised);
    window.provideCommand(QStringLiteral("mScales"), [this] { show(); });
    // Passing true keeps m_wanted, so the restored handler can bring the selector back.
    connect(&window, &MDIForm1::minimised, this, [this] { unload(true); });
    connect(&window, &MDIForm1::restored, this, [this] {
        // The selector comes back in the window state it was opened in; in another it stays away.
        if (m_wanted && !m_selector) {
            if (m_window.windowState() == m_openedIn)
                show();
            else
                m_wanted = false;
        }
    });
}

ChordSelectorParts::~ChordSelectorParts() = default;

ChordSelector &ChordSelectorParts::selector()
{
    if (!m_selector) {
        // models() is asked at this moment, and m_player is passed in so that a player set before
        // the selector existed still applies.
        m_selector = std::make_unique<ChordSelector>(
            m_models(), m_context.paths.shippedFile(QStringLiteral("Chords.INI")), *this, m_player, &m_window);
        // A close by the user clears m_wanted, so a later restore leaves the selector away.
        connect(m_selector.get(), &ChordSelector::closedByUser, this, [this] { m_wanted = false; });
    }
    return *m_selector;
}

void ChordSelectorParts::setPlayer(ChordPlayer *player)
{
    m_player = player;
    if (m_selector)
        m_selector->setPlayer(player);
}

void ChordSelectorParts::show()
{
    // The panel is sunk and events are processed, so the pressed look is painted before the
    // selector is loaded and shown.
    setChordPanelRaised(false);
    QCoreApplication::processEvents();
    m_wanted = true;
    // Remembered for the restored handler, which compares it with the state at restore time.
    m_openedIn = m_window.windowState();
    ChordSelector &s = selector();
    if (!s.loaded()) {
        QString error;
        // A load failure is reported only when a dialogue service is installed. The selector is
        // shown either way.
        if (!s.Load(&error) && m_context.dialogues)
            m_context.dialogues->message(error, m_context.strings.text(1094), DialogueService::Buttons::Ok,
                                         DialogueService::Icon::Warning);
    }
    s.show();
    s.raise();
    s.activateWindow();
}

void ChordSelectorParts::unload(bool keepWanted)
{
    if (!keepWanted)
        m_wanted = false;
    if (!m_selector)
        return;
    // The flag is set before close() is called, so the selector's close handling already sees it.
    m_selector->UnloadChoice = true;
    m_selector->close();
    // Gone from the program at once; the window itself goes once no action runs (one of its own
    // handlers may be what unloads it).
    QPointer<ChordSelector> unloaded = m_selector.release();
    m_context.gate.later([unloaded] {
        if (unloaded)
            unloaded->deleteLater();
    });
    setChordPanelRaised(true);
}

bool ChordSelectorParts::eventFilter(QObject *watched, QEvent *event)
{
    QLabel *panel = m_window.rootPanel()->chordNamePanel();
    // Only a left-button release on the panel counts. It is consumed even when the panel is
    // disabled, so a disabled panel's click goes nowhere.
    if (watched == panel && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (panel->isEnabled())
            show();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void ChordSelectorParts::pressRootButton(int16_t root)
{
    // Roots 1 to 12 map to buttons 0 to 11, so root 1 presses button 0. Any other value is
    // ignored.
    if (root >= 1 && root <= 12)
        m_window.rootPanel()->press(root - 1);
}

void ChordSelectorParts::setMainWindowEnabled(bool on)
{
    m_window.setEnabled(on);
}

void ChordSelectorParts::setChordPanelRaised(bool raised)
{
    m_window.rootPanel()->chordNamePanel()->setFrameShadow(raised ? QFrame::Raised : QFrame::Sunken);
}

QPoint ChordSelectorParts::selectorHome() const
{
    // Over the guitar area, beside the pick panel.
    const QWidget *area = m_window.guitarArea();
    // A width of 250 is assumed before the selector exists.
    const int width = m_selector ? m_selector->width() : 250;
    // Right-aligned 12 pixels inside the guitar area and clamped at 0. For example, an area at x
    // 100 with width 300 and a selector 250 wide gives 100 + 300 - 250 - 12 = 138.
    const int x = area->x() + area->width() - width - 12;
    return m_window.clientArea()->mapToGlobal(QPoint(std::max(0, x), area->y() + 8));
}

void ChordSelectorParts::showHint(const QString &text)
{
    // The message is written only when it differs from the text already in the panel.
    if (m_context.Expert().panelText() != text)
        m_context.Expert().MainMessage(text, false);
}

void ChordSelectorParts::enableFileChoice(bool on)
{
    GUIClass(m_window).EnableFileChoice(on);
}
