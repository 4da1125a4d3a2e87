/*
 * Serves the MIDI settings window and the MIDI export window from the main window. It registers
 * their commands, makes each window on request, and answers the host calls the windows make back
 * to the main window, the player and the chord object. Each window is held through a QPointer and
 * deletes itself once closed. The pointer then turns null, so the next request makes a new window.
 * The instrument list is read once from the shipped patch file, while a new MIDI filer is made for
 * each settings window.
 */
#include "midiparts.h"

#include "appcontext.h"
#include "chordobject.h"
#include "dialogueservice.h"
#include "expertclass.h"
#include "guiclass.h"
#include "mciclass.h"
#include "mdiform1.h"
#include "midifiler.h"
#include "screenscale.h"
#include "sequenceclass.h"
#include "sound.h"
#include "tbxplaybutton.h"
#include "temposound.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QToolButton>

#include <cmath>

namespace {

// String-table entries.
constexpr int kExportTitle = 475;
constexpr int kExportFilter = 1085;

// The chord that sounds when the designer or matcher has none yet: C major, open strings.
constexpr int16_t kTestChordNotes[6] = {11, 16, 20, 23, 28, 32};
constexpr int16_t kTestChordRoot = 4;

} // namespace

MidiWindowParts::MidiWindowParts(AppContext &context, MDIForm1 &window, SoundParts &sound)
    : QObject(&window), m_context(context), m_main(window), m_sound(sound),
      m_instruments(std::make_unique<InstrumentListClass>(patchFile()))
{
    window.provideCommand(QStringLiteral("MIDIMenu"), [this] { showMidiSettings(); });
    // The MIDI set-up button opens the same window.
    window.provideCommand(QStringLiteral("Command3D2"), [this] { showMidiSettings(); });
    window.provideCommand(QStringLiteral("FileChoice(3)"), [this] { exportMidi(); });
}

MidiWindowParts::~MidiWindowParts()
{
    // Deleting through a QPointer whose window is already gone deletes a null pointer, which does
    // nothing.
    delete m_settings.data();
    delete m_export.data();
}

QString MidiWindowParts::patchFile() const
{
    return m_context.paths.shippedFile(QStringLiteral("PATCH.INI"));
}

// ---- Opening and closing ------------------------------------------------------------------------

void MidiWindowParts::showMidiSettings()
{
    // An open settings window is only raised. A hidden or deleted one is replaced by a new window.
    if (m_settings && m_settings->isVisible()) {
        m_settings->raise();
        return;
    }
    // Each new settings window gets a fresh filer, which replaces the filer of the previous
    // window.
    m_filer = std::make_unique<MIDIFiler>(m_sound.player(), m_context.settings, m_context.strings, &m_sound.sequence());
    auto *window = new MIDI(m_sound.player(), *m_filer, *m_instruments, m_context.strings, *this, &m_main);
    m_settings = window;
    // The window deletes itself once closed, which turns m_settings null.
    connect(window, &MIDI::closed, this, [window] { window->deleteLater(); });
    window->open();
}

QString MidiWindowParts::proposedFile(const QString &songFile, const QString &programFolder)
{
    // The song's file with "mid" in place of its extension; a song never saved is proposed in
    // the program's folder.
    const QString stem = songFile.chopped(std::min<qsizetype>(4, songFile.size())) + QStringLiteral(".mid");
    // For example, "/home/u/song.tbn" keeps its folder and becomes "/home/u/song.mid". A bare
    // "song.tbn" becomes "song.mid" in programFolder. The last four characters are always cut, so
    // a name of four characters or fewer leaves just ".mid".
    const QFileInfo info(stem);
    return info.isAbsolute() ? info.filePath() : QDir(programFolder).filePath(info.fileName());
}

void MidiWindowParts::exportMidi()
{
    // The output is silenced and the pending action cleared even when an open export window is
    // only raised.
    m_sound.player().SilenceOutput();
    m_context.ActionCode = Action::None;
    if (m_export && m_export->isVisible()) {
        m_export->raise();
        return;
    }
    const QString chosen = m_context.dialogues->saveFileName(
        m_context.strings.text(kExportTitle), proposedFile(m_sound.sequence().Filename, m_context.paths.userRoot()),
        dialogueFilter(m_context.strings.text(kExportFilter)));
    // An empty answer means the dialogue was cancelled, and then no export window is made.
    if (chosen.isEmpty())
        return;
    auto *window = new MidiForm(m_sound.player(), m_sound.sequence(), m_context.strings, *m_context.dialogues,
                                patchFile(), *this, &m_main);
    m_export = window;
    // The chosen file is set before open, so the window starts with it.
    window->Filename = chosen;
    connect(window, &MidiForm::closed, this, [window] { window->deleteLater(); });
    window->open();
}

void MidiWindowParts::unload()
{
    // Only visible windows are closed; a window that is hidden but not yet deleted is left as it
    // is.
    if (m_settings && m_settings->isVisible())
        m_settings->close();
    if (m_export && m_export->isVisible())
        m_export->close();
}

// ---- Both windows -------------------------------------------------------------------------------

void MidiWindowParts::disableMainWindow()
{
    GUIClass(m_main).childFormControl(false, false, false, false, false, false, false, false);
}

void MidiWindowParts::placeWindow(QWidget *window)
{
    // Scaled to the screen as the main window's controls are: its text and its play button. The
    // main window's style sheet reaches this window too, and under a style sheet a font set on the
    // window is not handed down to its controls: the larger text is a rule of its own sheet.
    const double factor = ScreenScale(m_main).fontScale();
    // At a factor of 1 or below, the window keeps its own sizes. For example, a 9-point window at
    // factor 1.5 gets a 13.5pt rule, and a play button 40 wide becomes 60 wide, with its height
    // taken from heightForWidth.
    if (factor > 1.0) {
        // A font set in pixels reports a point size of -1, so 9 points is assumed in that case.
        const double points = window->font().pointSizeF() > 0 ? window->font().pointSizeF() : 9.0;
        window->setStyleSheet(QStringLiteral("* { font-size: %1pt; }").arg(points * factor, 0, 'f', 1));
        for (auto *button : window->findChildren<TbnPlayer::tbxPlayButton *>()) {
            const int width = int(std::lround(button->width() * factor));
            button->setFixedSize(width, button->heightForWidth(width));
        }
    }
    // The window is sized to its contents first, then centred across the main window. Vertically
    // it is centred when it is shorter than the main window; when taller, the gap is held at 0, so
    // it aligns with the main window's top.
    window->adjustSize();
    const QRect main = m_main.geometry();
    window->move(main.left() + (main.width() - window->width()) / 2,
                 main.top() + std::max(0, main.height() - window->height()) / 2);
}

void MidiWindowParts::setCurrentPlayButton(TbnPlayer::tbxPlayButton *button)
{
    m_sound.setCurrentPlayButton(button);
}

void MidiWindowParts::resetCurrentTool()
{
    if (m_context.CurrentTool)
        m_context.CurrentTool->reset();
}

void MidiWindowParts::setHelpTopic(int topic)
{
    m_context.Expert().setHelpContext(topic);
}

// ---- The settings window ------------------------------------------------------------------------

void MidiWindowParts::prepareTestChord()
{
    // Only in the designer and matcher tasks is the current chord replaced by the test chord; in
    // other tasks nothing changes.
    if (m_context.CurrentTask != Task::Designer && m_context.CurrentTask != Task::Matcher)
        return;
    ChordObject &chords = m_context.Chords();
    chords.setSelection(0);
    chords.setChordType(0);
    chords.setRoot(kTestChordRoot);
    // Strings 1 to 6 take the notes at indexes 0 to 5, and every string is unmuted.
    for (int s = 1; s <= 6; ++s) {
        chords.setNote(s, kTestChordNotes[s - 1]);
        chords.setMute(s, 0);
    }
}

void MidiWindowParts::switchMidiOn()
{
    QToolButton *sound = m_main.tempoPanel()->soundButton();
    // click() goes through the button's clicked handler, so the panel's icon and tooltip and its
    // soundToggled signal all follow. A button that is already pressed is left alone.
    if (!sound->isChecked())
        sound->click();
}

bool MidiWindowParts::sequencerShown() const
{
    return m_sound.sequencerVisible();
}

// ---- The export window --------------------------------------------------------------------------

void MidiWindowParts::setExportRunning(bool running)
{
    m_sound.setExportRunning(running);
}

void MidiWindowParts::setPickMenuCaption(const QString &caption)
{
    // Nothing happens when the main window has no StrumM action.
    if (QAction *a = m_main.action(QStringLiteral("StrumM")))
        a->setText(caption);
}
