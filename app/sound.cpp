/*
 * Builds and wires the program's sound: a MIDIOutput over a device catalogue, an MCIClass player
 * on that output, and a SequenceClass song, with the chord and pick sources that the player and
 * the song read through. The constructor's order matters: output, sources, player, song, then
 * window wiring. The player is given this object as its PlayerEnvironment, and its signals drive
 * the play button, the menu captions and the string lines. renewPlayer swaps in a new player and
 * keeps each retired one alive until it stops letting events run. The window's play controls,
 * sound button, tempo slider and string buttons call into the current player, and an event filter
 * turns a right-button drag over the string panel into a plectrum.
 */
#include "sound.h"

#include "appcontext.h"
#include "chordfiler.h"
#include "chordobject.h"
#include "dialogueservice.h"
#include "expertclass.h"
#include "guitar.h"
#include "guitarview.h"
#include "mciclass.h"
#include "mdiform1.h"
#include "midifiler.h"
#include "midioutput.h"
#include "modeladapters.h"
#include "picksequence.h"
#include "pluckmarkers.h"
#include "recordingbackend.h"
#include "sequenceclass.h"
#include "shapes.h"
#include "shellicons.h"
#include "stringpanel.h"
#include "tbxplaybutton.h"
#include "temposound.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>

#include <cmath>

namespace {

// The Tag value that marks a play button as being set by the program rather than clicked.
const QString kDriving = QStringLiteral("D");

bool driven(const QObject *button)
{
    // The ePlay and eStop handlers test this, so they ignore changes the program makes itself.
    return button->property("Tag").toString() == kDriving;
}

} // namespace

SoundParts::SoundParts(AppContext &context, MDIForm1 &window, PickSequenceClass &picks, Guitar &guitar,
                       std::unique_ptr<tbn::playback::DeviceCatalogue> devices)
    : QObject(&window), m_context(context), m_window(window), m_picks(picks), m_guitar(guitar)
{
    // Without a catalogue, a recording catalogue is used.
    if (!devices)
        devices = std::make_unique<tbn::playback::RecordingCatalogue>();
    m_output = std::make_unique<MIDIOutput>(std::move(devices));
    m_output->setObjectName(QStringLiteral("MIDIOutput1"));
    // Before the player hears of it: a device that cannot be opened is reported here, once.
    connect(m_output.get(), &MIDIOutput::Error, this, &SoundParts::deviceError);
    m_chordSource = std::make_unique<ChordObjectSource>(context.Chords(), context.Filer());
    m_pickSource = std::make_unique<PickCollectionSource>(picks);
    m_playButton = window.PlayButton();
    // m_sequence is still null here, so the new player first gets a null song; newSequence then
    // gives it the real one.
    makePlayer();
    // The lambda reads m_player on each call, so the picks reach a renewed player too.
    m_picks.silenceOutput = [this] { m_player->SilenceOutput(); };
    newSequence();
    wireWindow();
}

void SoundParts::makePlayer()
{
    m_player = std::make_unique<MCIClass>(*m_output, m_context.strings, m_context.dialogues);
    MCIClass *p = m_player.get();
    p->setObjectName(QStringLiteral("MCIClass"));
    p->setChords(m_chordSource.get());
    p->setPicks(m_pickSource.get());
    p->setEnvironment(this);
    p->setSequence(m_sequence.get());
    p->setPluckDisplays(m_plucks.get(), m_editorDisplay, m_melodyDisplay);
    // The context always points at the newest player.
    m_context.Player = p;
    connect(p, &MCIClass::scaleNameChanged, this, &SoundParts::scaleNameChanged);
    connect(p, &MCIClass::practicePicksRequested, this, [this](int32_t key) {
        // practicePicks is optional; the request is dropped while it is unset.
        if (practicePicks)
            practicePicks(key);
    });

    connect(p, &MCIClass::playButtonStateRequested, this, [this](bool playing) {
        TbnPlayer::tbxPlayButton *b = currentPlayButton();
        // The Tag is set around setValue so the button's ePlay and eStop handlers treat the change
        // as driven and do not call Play or SilenceOutput back. It is cleared afterwards.
        b->setProperty("Tag", kDriving);
        b->setValue(playing);
        b->setProperty("Tag", QString());
    });
    connect(p, &MCIClass::pickMenuCaptionChanged, this, [this](const QString &caption) {
        if (QAction *a = m_window.action(QStringLiteral("StrumM")))
            a->setText(caption);
    });
    connect(p, &MCIClass::soundMenuCaptionChanged, this, [this](const QString &caption) {
        if (QAction *a = m_window.action(QStringLiteral("SoundMenu")))
            a->setText(caption);
    });
    // String lines follow the strings sounding.
    connect(p, &MCIClass::stringLinesChanged, this, [this](int mask) {
        for (int s = 1; s <= 6; ++s)
            m_window.stringPanel()->line(s)->setVisible(mask & (1 << (s - 1)));
    });
}

void SoundParts::renewPlayer()
{
    // The old player is moved out first, so makePlayer fills m_player afresh while the old one is
    // still reachable for the carry-over.
    std::unique_ptr<MCIClass> old = std::move(m_player);
    makePlayer();
    // What belongs to the machine rather than to the player: the device's condition (failed, or
    // MIDI switched off) and the way waits are made.
    m_player->MIDIError = old->MIDIError;
    m_player->setSleeper(old->sleeper());

    // The old one hears and tells nothing more; a pass it is still animating ends at its next step.
    old->MidiRequested = false;
    // Cuts the old player's signals to this object and the output's signals to it, so it drives
    // nothing and hears nothing.
    old->disconnect(this);
    QObject::disconnect(m_output.get(), nullptr, old.get(), nullptr);
    // The old player loses its song, environment, sources and displays, so it cannot touch them
    // once they change.
    old->setSequence(nullptr);
    old->setEnvironment(nullptr);
    old->setChords(nullptr);
    old->setPicks(nullptr);
    old->setPluckDisplays(nullptr, nullptr, nullptr);
    // Deleting the old player now could destroy it inside its own call to processEvents, so it
    // waits among the retired players.
    m_retired.push_back(std::move(old));
    dropRetiredPlayers();
    // The new player's scale name goes out, so listeners drop the old player's scale.
    emit scaleNameChanged(m_player->ScaleName());
}

void SoundParts::dropRetiredPlayers()
{
    // Removes each retired player that is no longer letting events run. While any remain, the
    // check is queued again for the next pass of the event loop.
    std::erase_if(m_retired, [](const std::unique_ptr<MCIClass> &p) { return !p->lettingEventsRun(); });
    if (!m_retired.empty())
        QMetaObject::invokeMethod(this, &SoundParts::dropRetiredPlayers, Qt::QueuedConnection);
}

SoundParts::~SoundParts()
{
    // Gives back the override cursor if a plectrum is still held.
    endPlectrum();
    // The context and the picks drop their pointers first, so nothing reaches the song or player
    // through them once these are freed.
    m_context.Player = nullptr;
    m_context.Sequence = nullptr;
    m_picks.silenceOutput = nullptr;
    m_picks.setSequenceLink(nullptr);
    m_player->setSequence(nullptr);
    m_player->setPluckDisplays(nullptr, nullptr, nullptr);
    m_player->setEnvironment(nullptr);
    m_player->setChords(nullptr);
    m_player->setPicks(nullptr);
    // The link goes before the song it refers to, the retired and current players before the
    // output they play on.
    m_sequenceLink.reset();
    m_sequence.reset();
    m_retired.clear();
    m_player.reset();
    m_output.reset();
}

PickSequenceLink *SoundParts::newSequence()
{
    // The picks and the player let go of the old song before it and its link are destroyed.
    m_picks.setSequenceLink(nullptr);
    m_player->setSequence(nullptr);
    m_sequenceLink.reset();
    m_sequence.reset();
    m_sequence = std::make_unique<SequenceClass>(m_chordSource.get(), m_pickSource.get(), m_context.strings);
    m_sequenceLink = std::make_unique<SequencePickLink>(*m_sequence);
    m_player->setSequence(m_sequence.get());
    // Every new song replaces the context's Sequence pointer.
    m_context.Sequence = m_sequence.get();
    return m_sequenceLink.get();
}

PickSequenceLink *SoundParts::sequenceLink() const
{
    return m_sequenceLink.get();
}

// ---- Device -------------------------------------------------------------------------------------

void SoundParts::initMidi()
{
    MIDIFiler filer(*m_player, m_context.settings, m_context.strings, m_sequence.get());
    // The settings first, so that the device the user chose is the one opened.
    filer.getValues();
    filer.Init();
}

void SoundParts::reloadMidiSettings()
{
    // Only the values are read; unlike initMidi, no Init is run, so the device is not opened
    // again.
    MIDIFiler(*m_player, m_context.settings, m_context.strings, m_sequence.get()).getValues();
}

void SoundParts::closeDevice()
{
    // HideMidiError is set around the close so a failure shows no message; it is cleared again
    // afterwards.
    m_player->HideMidiError = true;
    m_player->CloseOutputDevice();
    m_player->HideMidiError = false;
}

void SoundParts::deviceError(qint16 code, const QString &text)
{
    // Only a bad device, a failed open or a failed sound font counts; other codes are ignored
    // here.
    if (code != MIDIOutput::BadDevice && code != MIDIOutput::OpenFailed && code != MIDIOutput::SoundFontFailed)
        return;
    // The player keeps the failure (silent mode) without a box of its own.
    if (m_player)
        m_player->HideMidiError = true;
    // Reported only once, until the user switches sound on again, which clears the flag.
    if (m_noOutputReported)
        return;
    m_noOutputReported = true;
    const StringTable &t = m_context.strings;
    // A negative device gives text 1105. Otherwise text 1104 names the device; with an empty name,
    // device 2 is shown as "2".
    const qint32 device = m_output->device();
    // A sentence the user understands; the output's own error chain behind the details button.
    const QString message = device < 0 ? t.text(1105)
                                       : t.text(1104).arg(m_output->deviceName().isEmpty() ? QString::number(device)
                                                                                           : m_output->deviceName());
    if (m_context.dialogues)
        m_context.dialogues->detailedMessage(message, text, t.text(1094), DialogueService::Buttons::Ok,
                                             DialogueService::Icon::Warning);
}

// ---- Play buttons -------------------------------------------------------------------------------

void SoundParts::setCurrentPlayButton(TbnPlayer::tbxPlayButton *button)
{
    // Null falls back to the main window's button.
    m_playButton = button ? button : m_window.PlayButton();
}

TbnPlayer::tbxPlayButton *SoundParts::currentPlayButton() const
{
    // QPointer turns null when the chosen button is destroyed, and the main window's button is
    // used again.
    return m_playButton ? m_playButton.data() : m_window.PlayButton();
}

void SoundParts::setGuitarView(GuitarView *view)
{
    // Replaces any earlier markers, along with the player's pointer to them.
    m_plucks = std::make_unique<PluckMarkers>(view);
    if (m_guitar.ShapeWidth() > 0)
        m_plucks->setMarkerSize(int(std::lround(1.3 * m_guitar.ShapeWidth() / 15.0)));
    // setPluckDisplays takes all three displays together, so the two that stay the same are passed
    // again.
    m_player->setPluckDisplays(m_plucks.get(), m_editorDisplay, m_melodyDisplay);
}

void SoundParts::setMelodyDisplay(PluckDisplay *display)
{
    m_melodyDisplay = display;
    m_player->setPluckDisplays(m_plucks.get(), m_editorDisplay, display);
}

void SoundParts::setPickEditorDisplay(PluckDisplay *display)
{
    m_editorDisplay = display;
    m_player->setPluckDisplays(m_plucks.get(), display, m_melodyDisplay);
}

// ---- Window -------------------------------------------------------------------------------------

void SoundParts::wireWindow()
{
    MDIForm1 &w = m_window;
    const StringTable &t = m_context.strings;

    // The play button: play and stop only when the program is not driving it itself.
    TbnPlayer::tbxPlayButton *play = w.PlayButton();
    connect(play, &TbnPlayer::tbxPlayButton::ePlay, this, [this, play] {
        if (!driven(play))
            m_player->Play();
    });
    connect(play, &TbnPlayer::tbxPlayButton::eStop, this, [this, play] {
        if (!driven(play))
            m_player->SilenceOutput();
    });
    connect(play, &TbnPlayer::tbxPlayButton::ePause, this, [this] { m_player->Pause(); });
    w.provideCommand(QStringLiteral("strummerButton"), [] {});

    // Play menu.
    w.provideCommand(QStringLiteral("StrumM"), [this] {
        QAction *a = m_window.action(QStringLiteral("StrumM"));
        // The caption equal to text 302 means play; any other caption stops. The player sets the
        // caption through pickMenuCaptionChanged.
        if (a && a->text() == m_context.strings.text(302))
            m_player->Play();
        else
            m_player->SilenceOutput();
    });
    // Clicking the button runs the Sound command through it, so the menu and the button stay in
    // step.
    w.provideCommand(QStringLiteral("SoundMenu"), [this] { m_window.tempoPanel()->soundButton()->click(); });
    if (QAction *a = w.action(QStringLiteral("SoundMenu")))
        a->setText(t.text(w.tempoPanel()->soundButton()->isChecked() ? 121 : 122));

    // Sound button: MIDI on or off. A user who switches it on hears again why it fails.
    w.provideCommand(QStringLiteral("Sound"), [this] {
        const bool on = m_window.tempoPanel()->soundButton()->isChecked();
        if (on)
            m_noOutputReported = false;
        m_player->EnableSound(on);
        m_window.unsetCursor();
    });

    // Tempo slider.
    connect(w.tempoPanel(), &TempoSoundPanel::tempoChanged, this, [this](double tempo) {
        // The tempo reaches the player as a float; waiting events then run.
        m_player->setTempo(float(tempo));
        QCoreApplication::processEvents();
    });

    // String buttons, and the plectrum dragged over them.
    for (int i = 0; i < 6; ++i)
        w.provideCommand(QStringLiteral("SSRibbon1(%1)").arg(i), [] {});
    // The string buttons' commands do nothing; their sound comes through stringPlayed.
    connect(&w, &MDIForm1::stringPlayed, this, &SoundParts::stringToggled);
    // A right press on the pick panel, on any string button or on Picture3 starts the plectrum.
    QWidget *pickPanel = w.control(QStringLiteral("SSPanel5"));
    pickPanel->installEventFilter(this);
    for (int i = 0; i < 6; ++i)
        w.stringPanel()->button(i)->installEventFilter(this);
    if (QWidget *picture = w.control(QStringLiteral("Picture3")))
        picture->installEventFilter(this);

    // The chord model tells whether its melody plays.
    connect(&m_context.Chords(), &ChordObject::playMelodyRequested, this,
            [this](bool play) { m_player->PlayMelody = play; });

    connect(&w, &MDIForm1::silenceRequested, this, [this] { m_player->SilenceOutput(); });
    connect(&w, &MDIForm1::closing, this, [this] { closeDevice(); });
    // Resets the current song in place rather than making a new one.
    connect(&w, &MDIForm1::sequenceResetRequested, this, [this] { m_sequence->Initialise(); });
}

void SoundParts::stringToggled(int string, bool pressed)
{
    // Only strings 1 to 6 exist; other numbers are ignored.
    if (string < 1 || string > 6)
        return;
    // With a MIDI error the notes are still recorded, so presses and releases stay paired.
    const bool usable = m_player->MIDIError.isEmpty();
    if (pressed) {
        m_guitar.PegNumber = int16_t(string);
        // MidiRequested stays true while a string is held and is cleared on release.
        m_player->MidiRequested = true;
        const int16_t note = m_context.Chords().Note(string);
        m_stringNotes[size_t(string - 1)] = note;
        if (usable)
            m_player->PlayNote(note, true);
    } else {
        // The note that string started ends, even if the chord changed meanwhile.
        int16_t note = m_stringNotes[size_t(string - 1)];
        // 0 means this string started no note, and the current chord's note is used.
        if (note == 0)
            note = m_context.Chords().Note(string);
        m_stringNotes[size_t(string - 1)] = 0;
        if (usable)
            m_player->PlayNote(note, false);
        m_player->MidiRequested = false;
    }
}

// ---- Plectrum -----------------------------------------------------------------------------------

bool SoundParts::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // Only mouse presses, moves and releases are handled; other events pass on.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return QObject::eventFilter(watched, event);
    auto *mouse = static_cast<QMouseEvent *>(event);
    // A right press on any watched widget starts the plectrum and is consumed. On a tool button,
    // text 436 is also shown.
    if (type == QEvent::MouseButtonPress && mouse->button() == Qt::RightButton) {
        if (qobject_cast<QToolButton *>(watched))
            m_context.Expert().MainMessage(m_context.strings.text(436), false);
        startPlectrum();
        return true;
    }
    // Without a plectrum, mouse events reach the widgets as usual.
    if (!m_plectrum)
        return QObject::eventFilter(watched, event);
    QWidget *panel = m_window.control(QStringLiteral("SSPanel5"));
    if (type == QEvent::MouseMove) {
        // The global position is mapped into the panel. The string button under it is found, or
        // the panel itself over an empty part, or null outside.
        const QPoint at = panel->mapFromGlobal(mouse->globalPosition().toPoint());
        QWidget *under = panel->rect().contains(at) ? panel->childAt(at) : nullptr;
        if (!under && panel->rect().contains(at))
            under = panel;
        plectrumOver(under);
        return true;
    }
    // A right release drops the plectrum; other releases pass on.
    if (mouse->button() == Qt::RightButton) {
        endPlectrum(); // dropped
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void SoundParts::startPlectrum()
{
    // A second start is ignored, so only one override cursor is pushed and endPlectrum's single
    // restore balances it.
    if (m_plectrum)
        return;
    m_plectrum = true;
    m_plectrumString = -1;
    QApplication::setOverrideCursor(QCursor(ShellIcons::plectrum().pixmap(32, 32)));
}

void SoundParts::plectrumOver(QWidget *widget)
{
    // Leaving the panel keeps m_plectrumString, so coming back over the same string does not
    // strike it again.
    if (!widget)
        return; // outside the panel: the plectrum is still held
    for (int i = 0; i < 6; ++i) {
        QToolButton *b = m_window.stringPanel()->button(i);
        if (widget != b)
            continue;
        // The same string is not struck twice in a row, and disabled buttons are skipped.
        if (i != m_plectrumString && b->isEnabled()) {
            // Unchecking first makes an already checked button change state again.
            b->setChecked(false);
            b->setChecked(true);
            m_plectrumString = i;
        }
        return;
    }
    // Over the pick panel or the picture beside the strings: the plectrum has left the strings.
    m_plectrumString = -1;
}

void SoundParts::endPlectrum()
{
    // Ending twice is ignored, so the override cursor is restored only once per start.
    if (!m_plectrum)
        return;
    m_plectrum = false;
    m_plectrumString = -1;
    QApplication::restoreOverrideCursor();
}

// ---- ChordPlayer --------------------------------------------------------------------------------

void SoundParts::PlayOnce()
{
    // Each ChordPlayer call goes to whatever player is current, so a renewed player receives it.
    m_player->PlayOnce();
}

void SoundParts::PlayNote(int note, bool on)
{
    m_player->PlayNote(note, on);
}

void SoundParts::SilenceOutput()
{
    m_player->SilenceOutput();
}

void SoundParts::stopAllJazz()
{
    m_player->stopAllJazz();
}

void SoundParts::PlayMelody(bool jazzOnly)
{
    // Sets both flags; nothing in these members turns PlayMelody off.
    m_player->PlayMelody = true;
    m_player->JazzOnly = jazzOnly;
}

void SoundParts::setRequiredMelVol()
{
    m_player->setRequiredMelVol();
}

void SoundParts::restoreMelVol()
{
    m_player->restoreMelVol();
}

void SoundParts::setPracticeTempo(double factor)
{
    m_player->setPracticeTempo(float(factor));
}

void SoundParts::setScaleName(const QString &name)
{
    m_player->setScaleName(name);
}

bool SoundParts::midiErrorPending() const
{
    // A MIDI error is pending while the player's MIDIError text is not empty.
    return !m_player->MIDIError.isEmpty();
}

// ---- PlayerEnvironment --------------------------------------------------------------------------

int SoundParts::currentTask() const
{
    return m_context.CurrentTask;
}

bool SoundParts::sequencerVisible() const
{
    return m_context.SequencerVisible;
}

bool SoundParts::strummerOpen() const
{
    return m_context.StrummerOpen;
}

bool SoundParts::chordSelectorFromChordPanel() const
{
    // False while no callback is set.
    return chordSelectorShown && chordSelectorShown();
}

bool SoundParts::midiButtonDown() const
{
    return m_window.tempoPanel()->soundButton()->isChecked();
}

int16_t SoundParts::scaleListIndex() const
{
    // 0 while no source is set.
    return scaleIndexSource ? scaleIndexSource() : int16_t(0);
}
