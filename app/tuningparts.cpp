/*
 * Connects the main window's tuning list, capo slider and fretboard pegs to a GuitarTuning that
 * tuning() creates on first use. releaseTuning() drops it, and the next tuning() call builds and
 * loads a fresh one. User actions reach the tuning through handlers set up in the constructor,
 * each run inside an ActionGate scope of the window. The tuning's signals return through wire() to
 * update the combo, pegs, string buttons, messages, caption and capo bar. The capo bar exists only
 * after setGuitarView, and m_capoMoved carries a capo change made without stored chords through to
 * the next capo placement, where the tool is initialised again.
 */
#include "tuningparts.h"

#include "appcontext.h"
#include "chdpics.h"
#include "chordobject.h"
#include "chordseeker.h"
#include "dialogueservice.h"
#include "expertclass.h"
#include "guitar.h"
#include "guitartuning.h"
#include "guitarview.h"
#include "mdiform1.h"
#include "pluckmarkers.h"
#include "sequenceclass.h"
#include "stringpanel.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>

namespace {

// The second entry of the tuning list is the custom tuning.
constexpr int kCustomEntry = 1;

} // namespace

TuningParts::TuningParts(AppContext &context, MDIForm1 &window, Guitar &guitar)
    : QObject(&window), m_context(context), m_window(window), m_guitar(guitar)
{
    auto *combo = window.control<QComboBox>(QStringLiteral("combo1"));
    // activated comes only from user choices, so the programmatic index changes made elsewhere in
    // this file do not reach listClicked.
    connect(combo, &QComboBox::activated, this, &TuningParts::listClicked);
    auto *capo = window.control<QSlider>(QStringLiteral("HSliderCapo"));
    connect(capo, &QSlider::valueChanged, this, [this](int value) {
        const ActionGate::Scope running(m_window.gate());
        // The move is remembered only when no chords are stored. placeCapo then initialises the
        // current tool once.
        if (m_context.storedChords() == 0)
            m_capoMoved = true;
        // tuning() creates and loads the tuning here if none exists yet.
        tuning().HSliderCapoChange(value);
    });
    connect(&guitar, &Guitar::pegClicked, this, [this](int peg) {
        const ActionGate::Scope running(m_window.gate());
        // The tuning gets both the peg number and the guitar's PegUp direction.
        tuning().pegClicked(int16_t(peg), m_guitar.PegUp);
    });
}

TuningParts::~TuningParts()
{
    m_capo.reset();
    m_tuning.reset();
}

GuitarTuning &TuningParts::tuning()
{
    if (!m_tuning) {
        m_tuning = std::make_unique<GuitarTuning>(*m_context.Finder, m_context.Chords(), m_context.Filer(),
                                                  m_context.strings, *m_context.dialogues);
        QString error;
        // A failed load of the shipped Tuning.ini is reported with a warning box only when a
        // dialogue service exists. The new tuning is kept either way.
        if (!m_tuning->loadTuningFile(m_context.paths.shippedFile(QStringLiteral("Tuning.ini")), &error) &&
            m_context.dialogues)
            m_context.dialogues->message(error, m_context.strings.text(1094), DialogueService::Buttons::Ok,
                                         DialogueService::Icon::Warning);
        // It takes the entry the list shows.
        const auto *combo = m_window.control<QComboBox>(QStringLiteral("combo1"));
        // Nothing is connected to the new object yet; wire() runs only after it has taken the
        // combo's index.
        const QSignalBlocker block(m_tuning.get());
        // No selection (index -1) is clamped to entry 0.
        m_tuning->setListIndex(std::max(0, combo->currentIndex()));
        wire(*m_tuning);
    }
    // The mirror state is refreshed on every call, not only when the tuning is created, provided
    // the callback is set.
    if (mirrored)
        m_tuning->setMirror(mirrored());
    return *m_tuning;
}

void TuningParts::releaseTuning()
{
    if (!m_tuning)
        return;
    // The next use makes a fresh one. This one goes once no action runs: it may be what let the
    // events run that led here.
    GuitarTuning *released = m_tuning.release();
    // Every connection from the released object is cut, so its later signals reach nothing here.
    QObject::disconnect(released, nullptr, nullptr, nullptr);
    released->setParent(this); // gone with these parts at the latest
    // The QPointer makes the deferred deletion a no-op if the object has already gone, for example
    // together with its parent.
    m_window.gate().later([released = QPointer<GuitarTuning>(released)] {
        if (released)
            released->deleteLater();
    });
}

void TuningParts::wire(GuitarTuning &t)
{
    MDIForm1 &w = m_window;
    auto *combo = w.control<QComboBox>(QStringLiteral("combo1"));
    // The combo follows the tuning with its own signals blocked, so nothing connected to the combo
    // reacts to this change.
    connect(&t, &GuitarTuning::listIndexChanged, combo, [combo](int32_t index) {
        const QSignalBlocker block(combo);
        combo->setCurrentIndex(index);
    });
    connect(&t, &GuitarTuning::pegsEnabledChanged, this, [this](bool on) {
        // Before setGuitarView there are no pegs. Pegs 0 to 5 are set, and missing ones are
        // skipped.
        if (!m_view)
            return;
        for (int i = 0; i < 6; ++i)
            if (QToolButton *peg = m_view->peg(i))
                peg->setEnabled(on);
    });
    connect(&t, &GuitarTuning::seeAllNotesRequested, this, [this] { m_guitar.SeeAllNotes(-1); });
    connect(&t, &GuitarTuning::sequencePositionReset, this, [this] {
        // With no sequence, nothing is reset.
        if (m_context.Sequence)
            m_context.Sequence->setPointer(0);
    });
    // The fretboard lets events run while it holds the strings: the tuning's own timer may have
    // led here, and the tuning must outlive it.
    connect(&t, &GuitarTuning::chordNotesRequested, this, [this, &t] {
        const ActionGate::Scope running(m_window.gate());
        m_guitar.SeeChordNotes(true);
        m_guitar.AutoHoldString();
        // The tuner sounds the open strings, silent as they are in the chord.
        if (t.TunerActive())
            for (int i = 0; i < 6; ++i)
                m_window.stringPanel()->button(i)->setEnabled(true);
    });
    connect(&t, &GuitarTuning::stringButtonPressed, this, [this](int index) {
        // Indices outside 0 to 5 are ignored.
        if (index < 0 || index >= 6)
            return;
        // Pressed again when it is down already, so that the string sounds its new note.
        QToolButton *button = m_window.stringPanel()->button(index);
        button->setChecked(false);
        button->setChecked(true);
    });
    connect(&t, &GuitarTuning::playOnceRequested, this, [this] {
        const ActionGate::Scope running(m_window.gate());
        // Nothing sounds when no playOnce callback is set.
        if (playOnce)
            playOnce();
    });
    connect(&t, &GuitarTuning::mainMessage, this,
            [this](const QString &text) { m_context.Expert().MainMessage(text, true); });
    connect(&t, &GuitarTuning::rollHelpRequested, this, [this] { m_context.Expert().RollHelp(); });
    connect(&t, &GuitarTuning::messageBoxText, this,
            [this](const QString &text) { m_context.Expert().MainMessage(text, false); });
    // The appended text goes after the panel's current text and is shown the same way as
    // messageBoxText, that is with false rather than the true used for mainMessage.
    connect(&t, &GuitarTuning::messageBoxAppended, this, [this](const QString &text) {
        m_context.Expert().MainMessage(m_context.Expert().panelText() + text, false);
    });
    connect(&t, &GuitarTuning::helpTopic, this, [this](int topic) { m_context.Expert().setHelpContext(topic); });
    // The slider is not blocked here, so a changed value also runs the constructor's slider
    // handler and may set m_capoMoved.
    connect(&t, &GuitarTuning::capoSliderReset, this,
            [this](int value) { m_window.control<QSlider>(QStringLiteral("HSliderCapo"))->setValue(value); });
    connect(&t, &GuitarTuning::tuningLabelsChanged, this, &TuningParts::showLabels);
    connect(&t, &GuitarTuning::capoMarkerPlaced, this, &TuningParts::placeCapo);
}

void TuningParts::setGuitarView(GuitarView *view)
{
    // Passing the same view again keeps the existing capo bar.
    if (view == m_view)
        return;
    m_view = view;
    // A new view gets a new CapoBar, which replaces and destroys the previous one. An existing
    // tuning repositions its capo so that the marker appears on the new bar.
    m_capo = std::make_unique<CapoBar>(view);
    if (m_tuning)
        m_tuning->PositionCapo();
}

void TuningParts::selectFirstTuning()
{
    auto *combo = m_window.control<QComboBox>(QStringLiteral("combo1"));
    // With no combo or an empty list nothing happens, and no tuning is created.
    if (!combo || combo->count() == 0)
        return;
    {
        const QSignalBlocker block(combo);
        // The combo is set with its signals blocked, and the tuning is told the index on its own
        // just below.
        combo->setCurrentIndex(0);
    }
    GuitarTuning &t = tuning();
    t.setListIndex(0);
    t.Change();
    t.PositionCapo();
}

void TuningParts::selectSongTuning()
{
    auto *combo = m_window.control<QComboBox>(QStringLiteral("combo1"));
    if (!combo || combo->count() == 0)
        return;
    GuitarTuning &t = tuning();
    // FindListIndex gives a negative index for open strings that no entry holds. The fallback is
    // then the custom entry, but with a one-entry list min(1, 0) picks entry 0.
    int32_t index = t.FindListIndex(m_context.Finder->OpenString(7));
    // A tuning the list does not hold: the custom entry, which keeps the song's open strings.
    if (index < 0)
        index = std::min(kCustomEntry, combo->count() - 1);
    {
        const QSignalBlocker block(combo);
        combo->setCurrentIndex(index);
    }
    t.setListIndex(index);
    t.Change();
    t.PositionCapo();
    // After the song's tuning is applied the object is released, so the next use builds a fresh
    // one from the combo's current index.
    releaseTuning();
}

void TuningParts::listClicked(int index)
{
    const ActionGate::Scope running(m_window.gate());
    GuitarTuning &t = tuning();
    // Outside the tuner with stored chords, the click goes through Executive as a ListClick.
    // Otherwise combo1Click applies it, and reinitialiseTool does nothing while the tuner runs.
    if (!t.TunerActive() && m_context.storedChords() > 0) {
        // Stored chords keep the tuning they were made in, also outside the tuner.
        t.setListIndex(index);
        t.Executive(GuitarTuning::ListClick);
        return;
    }
    t.combo1Click(index);
    reinitialiseTool();
}

void TuningParts::reinitialiseTool()
{
    // The tool is initialised only outside the tuner, after start-up, and when a current tool
    // exists. Calling tuning() for the check can itself create the tuning.
    const ActionGate::Scope running(m_window.gate());
    // The chord tool builds its chords again for the new notes of the fretboard.
    if (!tuning().TunerActive() && m_context.StartupDone && m_context.CurrentTool)
        m_context.CurrentTool->Initialize();
}

void TuningParts::showLabels(const TuningLabelTexts &labels)
{
    // Frame3d6 is updated only when it is a label.
    if (auto *frame = m_window.control<QLabel>(QStringLiteral("Frame3d6")))
        frame->setText(labels.capoFrameCaption);
    // While the tuner runs the chord pictures' message line names the tuning.
    if (!labels.chooserMessage.isEmpty())
        m_window.ChordPictures()->setCaption(labels.chooserMessage);
    // Without a songName callback, string 316 stands in the caption.
    const QString song = songName ? songName() : m_context.strings.text(316);
    m_window.setWindowTitle(
        clsTuningLabels::mainWindowCaption(m_context.strings.text(1094) + QStringLiteral(" - "), song, labels));
}

void TuningParts::placeCapo(const CapoMarker &marker)
{
    // Without a capo bar nothing is drawn, but a pending capo move is still handled below.
    if (m_capo) {
        const Guitar::Shape left = m_guitar.Shape2(marker.leftMarker);
        const Guitar::Shape top = m_guitar.Shape2(marker.topMarker);
        // A hidden marker or a shape not found (negative index) gives the bar an empty rectangle.
        if (!marker.visible || left.index < 0 || top.index < 0) {
            m_capo->place(QRectF());
        } else {
            // Twip fields are truncated to whole numbers.
            const auto twips = [](const TwipRect &r) {
                return QRect(int(r.left), int(r.top), int(r.width), int(r.height));
            };
            const int width = m_guitar.ShapeWidth();
            const QPoint at = clsTuningLabels::capoTopLeft(twips(left.onWindow), twips(top.onWindow), width);
            // The height is the string spread plus half the shape width. For example, width 40 and
            // spread 200 give a rectangle 40 wide and 220 high.
            m_capo->place(QRectF(at.x(), at.y(), width, m_guitar.vStringSpread() + width / 2.0));
        }
    }
    if (m_capoMoved) {
        // The flag is cleared first, so a capo placement triggered while the tool initialises does
        // not initialise it again.
        m_capoMoved = false;
        reinitialiseTool();
    }
}
