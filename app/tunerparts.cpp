#include "tunerparts.h"

#include "appcontext.h"
#include "chdpics.h"
#include "chordobject.h"
#include "chordseeker.h"
#include "expertclass.h"
#include "guiclass.h"
#include "guitar.h"
#include "guitartuning.h"
#include "mciclass.h"
#include "mdiform1.h"
#include "rootpanel.h"
#include "sequenceclass.h"
#include "sound.h"
#include "stringpanel.h"
#include "tuningparts.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

namespace {

constexpr int16_t kTunerAction = 101;
constexpr int kTunerHelpTopic = 80;
const char *const kTunerTips = "039 040 037";
constexpr int kStrings = 6;
constexpr int kChooserPictures = 10;

} // namespace

TunerParts::TunerParts(AppContext &context, MDIForm1 &window, TuningParts &tuning, SoundParts &sound, Guitar &guitar)
    : QObject(&window), m_context(context), m_window(window), m_tuning(tuning), m_sound(sound), m_guitar(guitar)
{
    m_timer2.setObjectName(QStringLiteral("Timer2"));
    m_timer2.setSingleShot(true);
    connect(&m_timer2, &QTimer::timeout, this, &TunerParts::Timer2Timer);

    auto *rate = window.control<QSlider>(QStringLiteral("HSlTunerTimer"));
    rate->setRange(FastestRepeatMs, SlowestRepeatMs);
    rate->setSingleStep(50);
    rate->setPageStep(150);
    connect(rate, &QSlider::valueChanged, this, &TunerParts::rateChanged);

    window.provideCommand(QStringLiteral("TuningMenu"), [this] { startFromMenu(); });
    window.provideCommand(QStringLiteral("Command3d4"), [this] { startFromMenu(); });
    connect(window.control<QPushButton>(QStringLiteral("Command1")), &QPushButton::clicked, this,
            [this] { finishFromButton(true); });
    connect(window.control<QPushButton>(QStringLiteral("Command3D6")), &QPushButton::clicked, this,
            [this] { finishFromButton(false); });
    // After the sound part has started or ended the button's own note.
    connect(&window, &MDIForm1::stringPlayed, this, &TunerParts::stringToggled);
}

TunerParts::~TunerParts()
{
    m_timer2.stop();
}

void TunerParts::startFromMenu()
{
    if (m_active)
        return;
    if (m_repeatInterval == 0) {
        auto *rate = m_window.control<QSlider>(QStringLiteral("HSlTunerTimer"));
        rate->setValue(rate->maximum() / 2);
        rateChanged(rate->value());
    }
    m_context.ActionCode = kTunerAction;
    StartTuner();
    m_context.ActionCode = Action::None;
}

void TunerParts::StartTuner()
{
    if (m_active)
        return;
    ChordObject &chords = m_context.Chords();
    // What the tuner puts back when it ends: the sequence position and the working chord.
    if (SequenceClass *sequence = m_context.Sequence) {
        sequence->OldSequencePointer = sequence->Pointer();
        sequence->Initialise();
    }
    chords.Store();
    chords.setPointer(0);
    GuitarTuning &tuning = m_tuning.tuning();

    // The task's controls and the chord pictures go; nothing sounds.
    GUIClass gui(m_window);
    gui.VisibleControls(false, false, false, false, false, false, false);
    shapeDeck::chdPics *pictures = m_window.ChordPictures();
    for (int i = 0; i < kChooserPictures; ++i)
        if (QWidget *slot = pictures->StdImage(i))
            slot->hide();
    pictures->setVslVisible(false);
    m_sound.SilenceOutput();

    // The panel beside the pegs: at the left of a right-handed guitar, at the right of a
    // left-handed one, where the capo slider runs from fret 12 down to 0.
    const bool leftHanded = m_guitar.Orientation() == -1;
    auto *capo = m_window.control<QSlider>(QStringLiteral("HSliderCapo"));
    capo->setInvertedAppearance(leftHanded);
    {
        const QSignalBlocker block(capo);
        capo->setValue(m_context.Finder->CapoFretPosition());
    }
    m_window.control(QStringLiteral("SSPanel3"))->show();
    m_window.PositionGuitar();
    QCoreApplication::processEvents();
    m_active = true;
    tuning.beginTuner();

    // The panel takes the main window over: only playing stays.
    gui.childFormControl(false, false, false, false, false, false, false, true);
    // Roots and chord types would rebuild the chord under the tuner: they wait as well.
    for (int i = 0; i < 12; ++i)
        m_window.rootPanel()->button(i)->setEnabled(false);
    for (const char *menu : {"mnuRoot", "mnuTranspose", "mnuChord"})
        m_window.menu(QLatin1String(menu))->setEnabled(false);
    m_window.rootPanel()->chordNamePanel()->setEnabled(false);

    // The selected tuning on the guitar; the chooser shows it in its message line.
    tuning.Change();
    pictures->show();
    QCoreApplication::processEvents();

    // String 6 starts sounding (released first, so that its press is heard).
    QToolButton *first = m_window.stringPanel()->button(kStrings - 1);
    first->setChecked(false);
    first->setChecked(true);

    // The guitar in front, and the tutorial steps of the tuner.
    ShowToolOrGuitar(false);
    ExpertClass &expert = m_context.Expert();
    expert.setHelpContext(kTunerHelpTopic);
    expert.Init(QLatin1String(kTunerTips), kTunerHelpTopic);
    expert.RollHelp();
}

void TunerParts::stopTuner(bool pCancel)
{
    if (!m_active)
        return;
    // No repeat runs while the tuning is put right.
    m_timer2.stop();
    m_timer2.setInterval(1);
    endSoundingNote();
    for (int i = 0; i < kStrings; ++i)
        m_window.stringPanel()->setRestingLook(i, false);

    // Cancel brings the tuning and capo of the start back; a retuned guitar becomes the
    // custom tuning.
    m_tuning.tuning().endTuner(pCancel);

    // The panel goes and the tool or guitar comes back.
    QCoreApplication::processEvents();
    m_window.control(QStringLiteral("SSPanel3"))->hide();
    m_active = false;
    ShowToolOrGuitar(true);
    m_window.ChordPictures()->setCaption(QString());

    // The sequence position and the working chord as they were.
    if (SequenceClass *sequence = m_context.Sequence)
        sequence->setPointer(sequence->OldSequencePointer);
    m_context.Chords().Restore();
}

void TunerParts::finishFromButton(bool cancel)
{
    if (!m_active)
        return;
    stopTuner(cancel);
    const int peg = m_guitar.PegNumber;
    if (peg >= 1 && peg <= kStrings)
        m_window.stringPanel()->button(peg - 1)->setChecked(false);
    if (m_context.CurrentTool)
        m_context.CurrentTool->Initialize();
    m_tuning.releaseTuning();
    // The tool's fresh start applies the tuning again, which moves the sequence to its start:
    // the position the tuner found is put back once more.
    if (SequenceClass *sequence = m_context.Sequence)
        sequence->setPointer(sequence->OldSequencePointer);
}

void TunerParts::ShowToolOrGuitar(bool enabled)
{
    QWidget *tool = toolWindow ? toolWindow() : nullptr;
    const bool toolShown = tool && tool->isVisible();
    if (toolShown) {
        tool->setEnabled(enabled);
        if (enabled)
            tool->raise();
        else
            tool->lower();
    } else if (QWidget *guitar = m_window.guitar()) {
        if (enabled)
            guitar->raise();
        else
            guitar->lower();
    }
    if (!toolShown || !enabled)
        m_window.PositionGuitar();
}

void TunerParts::rateChanged(int value)
{
    const auto *rate = m_window.control<QSlider>(QStringLiteral("HSlTunerTimer"));
    // Further right repeats faster.
    m_repeatInterval = rate->maximum() + rate->minimum() - value;
    if (!m_active)
        return;
    if (m_timer2.isActive())
        m_timer2.start(m_sound.player().MidiRequested ? m_repeatInterval : PauseMs);
    m_context.Expert().RollHelp();
}

void TunerParts::stringToggled(int string, bool pressed)
{
    if (string < 1 || string > kStrings)
        return;
    MCIClass &player = m_sound.player();
    StringPanel *panel = m_window.stringPanel();
    if (pressed) {
        if (!m_active)
            return;
        // One string repeats at a time: a string pressed lets the one sounding go.
        if (!m_releasingOthers) {
            m_releasingOthers = true;
            for (int i = 0; i < kStrings; ++i)
                if (i != string - 1 && panel->button(i)->isChecked())
                    panel->button(i)->setChecked(false);
            m_releasingOthers = false;
        }
        panel->setRestingLook(string - 1, false);
        player.MidiRequested = true;
        m_soundingNote = m_context.Chords().Note(string); // the note the button started
        m_noteSounding = true;
        showCapoMarker(string, true);
        m_timer2.start(m_repeatInterval);
        return;
    }
    panel->setRestingLook(string - 1, false);
    if (!m_active)
        return;
    m_timer2.stop();
    showCapoMarker(string, true);
    endSoundingNote();
    player.MidiRequested = false;
}

void TunerParts::Timer2Timer()
{
    if (!m_active)
        return;
    MCIClass &player = m_sound.player();
    const int string = m_guitar.PegNumber;
    if (string < 1 || string > kStrings)
        return;
    StringPanel *panel = m_window.stringPanel();
    if (player.MidiRequested) {
        // The pause: the note ends and the button looks released.
        player.MidiRequested = false;
        showCapoMarker(string, false);
        panel->setRestingLook(string - 1, true);
        endSoundingNote();
        m_timer2.start(PauseMs);
    } else {
        player.MidiRequested = true;
        showCapoMarker(string, true);
        panel->setRestingLook(string - 1, false);
        m_soundingNote = m_context.Chords().Note(string);
        m_noteSounding = true;
        if (!m_sound.midiErrorPending())
            player.PlayNote(m_soundingNote, true);
        m_timer2.start(m_repeatInterval);
    }
}

void TunerParts::endSoundingNote()
{
    if (!m_noteSounding)
        return;
    m_noteSounding = false;
    if (!m_sound.midiErrorPending())
        m_sound.player().PlayNote(m_soundingNote, false);
}

void TunerParts::showCapoMarker(int string, bool visible)
{
    m_guitar.setMarkerVisible(m_guitar.ShapeFromFretString(m_context.Finder->CapoFretPosition(), string), visible);
}
