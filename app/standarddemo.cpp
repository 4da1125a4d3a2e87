/*
 * Runs a fixed, scripted demonstration through the main window: for each chord it presses a root,
 * picks a shape, plays it and stores it, then switches to the stored chords and plays them back.
 * Each step first reports its name through stepTaken, then glides the pointer to the target
 * control, then acts on it. Every step returns false once the user has cancelled. Proceed chains
 * the steps with && so that the first false skips all the rest. The application-wide event filter
 * sets m_cancelled, and wait() keeps pumping events so the filter sees the user's input. finish()
 * always runs at the end to undo what the demonstration changed.
 */
#include "standarddemo.h"

#include "appcontext.h"
#include "chdpics.h"
#include "chordselectorparts.h"
#include "mciclass.h"
#include "mdiform1.h"
#include "program.h"
#include "rootpanel.h"
#include "songfileparts.h"
#include "sound.h"
#include "storedstrip.h"
#include "tbxplaybutton.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// A glide is 30 moves of 7 ms each plus 170 ms to settle, so about 380 ms before waitScale is
// applied.
constexpr int kGlideSteps = 30;
constexpr int kGlideStepMs = 7;
constexpr int kAfterGlideMs = 170;
constexpr int kPauseMs = 300;
// The chord selector's list entry the demonstration chooses.
constexpr int kSelectorEntry = 21;

} // namespace

StandardDemoClass::StandardDemoClass(AppContext &context, MDIForm1 &window, ProgramParts &parts)
    : m_context(context), m_window(window), m_parts(parts)
{
    // As the chord selector starts: no scale chosen, so that its list offers the chord types.
    ChordSelector &selector = m_parts.chordSelector().selector();
    // Loading is attempted only when the selector is not loaded yet; a failed load or an empty
    // scale list leaves the selector as it was.
    if ((selector.loaded() || selector.Load()) && selector.scaleCombo()->count() > 0) {
        selector.scaleCombo()->setCurrentIndex(0);
        selector.Combo1Click();
    }
    // The filter is installed on the application object, so it sees events for every widget; the
    // destructor removes it again.
    QCoreApplication::instance()->installEventFilter(this);
}

StandardDemoClass::~StandardDemoClass()
{
    QCoreApplication::instance()->removeEventFilter(this);
    QCoreApplication::processEvents();
}

bool StandardDemoClass::eventFilter(QObject *watched, QEvent *event)
{
    // The user takes over: Escape, or a click of the user's own (the demonstration's clicks are
    // made in the program, never as mouse events).
    const bool escape = event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape;
    const bool click = event->type() == QEvent::MouseButtonPress && event->spontaneous();
    if (!m_cancelled && (escape || click)) {
        m_cancelled = true;
        // Only the first cancelling event is swallowed; once m_cancelled is set, later events pass
        // on normally.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

bool StandardDemoClass::wait(int ms)
{
    QElapsedTimer clock;
    clock.start();
    // The product is truncated, so wait(300) with waitScale 0.5 lasts 150 ms; with waitScale 0 the
    // loop body still runs once, pumping events without sleeping.
    const qint64 scaled = qint64(ms * waitScale);
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (m_cancelled)
            return false;
        // The sleeps are capped at 5 ms, so a cancellation is noticed within about one event slice
        // plus one sleep.
        if (clock.elapsed() < scaled)
            QThread::msleep(std::min<qint64>(5, scaled - clock.elapsed()));
    } while (clock.elapsed() < scaled);
    return !m_cancelled;
}

bool StandardDemoClass::glideTo(const QWidget *control, QPoint offset)
{
    // Without a control the pointer stays put and only the cancelled state is reported.
    if (!control)
        return !m_cancelled;
    const QPoint target = control->mapToGlobal(control->rect().center() + offset);
    const QPoint start = QCursor::pos();
    for (int i = 1; i <= kGlideSteps; ++i) {
        // Where the window system does not let a program move the pointer this does nothing.
        QCursor::setPos(start + (target - start) * i / kGlideSteps);
        if (!wait(kGlideStepMs))
            return false;
    }
    return wait(kAfterGlideMs);
}

bool StandardDemoClass::step(const QString &name)
{
    if (m_cancelled)
        return false;
    // The flag is read again after the callback, so a cancellation that happens during the
    // callback still counts.
    if (stepTaken)
        stepTaken(name);
    return !m_cancelled;
}

bool StandardDemoClass::pressRoot(int n)
{
    // The order is name, pause, glide and only then the click, so a cancellation anywhere before
    // the click means the root is never pressed.
    if (!step(QStringLiteral("root %1").arg(n)) || !wait(kPauseMs) || !glideTo(m_window.rootPanel()->button(n)))
        return false;
    m_window.rootPanel()->button(n)->click();
    return wait(kPauseMs);
}

bool StandardDemoClass::pickShape(int k)
{
    shapeDeck::chdPics *chooser = m_window.ChordPictures();
    if (!step(QStringLiteral("shape %1").arg(k)) || !wait(kPauseMs) || !glideTo(chooser->StdImage(k)))
        return false;
    // The chooser's signal is emitted directly, in place of a click on the picture.
    emit chooser->stdClick(qint16(k));
    return wait(kPauseMs);
}

bool StandardDemoClass::playFor(int t)
{
    QWidget *play = m_window.PlayButton();
    if (!step(QStringLiteral("play %1").arg(t)) || !glideTo(play))
        return false;
    play->setFocus();
    SoundParts &sound = m_parts.sound();
    sound.player().Play();
    // For example, t = 3 gives (300 − 99) × 12 = 2412 ms, and t = 4 gives 3612 ms; a pending MIDI
    // error gives 0, so nothing is waited for.
    const int ms = sound.midiErrorPending() ? 0 : (100 * t - 99) * 12;
    m_playWaits << ms;
    const bool goOn = wait(ms);
    // Output is silenced even when the wait ended because the user cancelled.
    sound.SilenceOutput();
    return goOn;
}

bool StandardDemoClass::store()
{
    auto *saver = m_window.control<QPushButton>(QStringLiteral("Saver"));
    if (!step(QStringLiteral("store")) || !wait(kPauseMs) || !glideTo(saver))
        return false;
    saver->setFocus();
    m_window.sendAction(Action::Store);
    return wait(kPauseMs);
}

bool StandardDemoClass::chooseChordType()
{
    QLabel *panel = m_window.rootPanel()->chordNamePanel();
    if (!step(QStringLiteral("chord type")) || !wait(kPauseMs) || !glideTo(panel))
        return false;
    ChordSelectorParts &parts = m_parts.chordSelector();
    parts.show();
    if (!wait(kPauseMs))
        return false;
    ChordSelector &selector = parts.selector();
    const QList<QTreeWidgetItem *> lines = selector.lines();
    // The entry needs at least 22 lines in the list; with fewer, the choice is skipped, but the
    // pause and the closing still happen.
    if (kSelectorEntry < lines.size()) {
        QTreeWidget *list = selector.outline();
        // The sixth row of the list, where the entry shows once chosen.
        if (!glideTo(list, QPoint(0, list->fontMetrics().height() * 5 - list->height() / 2)))
            return false;
        list->setCurrentItem(lines[kSelectorEntry]);
        selector.Outline1Click();
    }
    if (!wait(2000))
        return false;
    // Just inside the selector's top right corner, where its close box is.
    if (!glideTo(&selector, QPoint(selector.width() / 2 - 10, -selector.height() / 2 + 5)) || !wait(kPauseMs))
        return false;
    parts.unload();
    return wait(kPauseMs);
}

bool StandardDemoClass::playStoredChord(int k)
{
    StoredChordPanel *strip = m_window.storedStrip();
    if (!step(QStringLiteral("stored %1").arg(k)) || !wait(kPauseMs) || !glideTo(strip->existingPicture(k)))
        return false;
    emit strip->pictureClicked(k);
    return wait(kPauseMs);
}

bool StandardDemoClass::selectTask(int task)
{
    if (!step(QStringLiteral("task %1").arg(task)))
        return false;
    m_window.taskTabs()->setFocus();
    // Task numbers start at 1, while tabChosen and showTab take 0-based indexes.
    m_window.tasks().tabChosen(task - 1);
    if (m_context.CurrentTask >= 1)
        m_window.showTab(m_context.CurrentTask - 1);
    // wait(0) pumps events once and reports whether the user has cancelled.
    return wait(0);
}

bool StandardDemoClass::Proceed()
{
    // The pointer starts at the centre of the primary screen, so the first glide begins from a
    // known place.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        QCursor::setPos(screen->geometry().center());
    const bool whole = pressRoot(3) && pickShape(0) && playFor(3) && store() &&                      // C
                       pressRoot(8) && pickShape(1) && playFor(3) && store() &&                      // F
                       pressRoot(7) && chooseChordType() && pickShape(1) && playFor(2) && store() && // E
                       glideTo(m_window.PlayButton()) && wait(1000) && selectTask(Task::Stored) && playStoredChord(1) &&
                       playFor(4) && playStoredChord(2) && playFor(4) && playStoredChord(0) && playFor(4) &&
                       wait(1000) && glideTo(m_window.rootPanel()->button(2));
    // finish() runs whether the chain completed or stopped early.
    finish();
    return whole;
}

void StandardDemoClass::finish()
{
    if (stepTaken)
        stepTaken(QStringLiteral("finish"));
    m_parts.sound().SilenceOutput();
    m_parts.chordSelector().unload();
    // FileLoading stays raised through the deletion and the task switch, and is lowered only after
    // both.
    m_context.FileLoading = true;
    if (m_context.storedChords() > 0)
        m_parts.songFiles().deleteStoredChords();
    m_window.taskTabs()->setFocus();
    m_window.tasks().tabChosen(Task::Library - 1);
    if (m_context.CurrentTask >= 1)
        m_window.showTab(m_context.CurrentTask - 1);
    m_context.FileLoading = false;
}
