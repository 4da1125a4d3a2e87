/*
 * Owns the program's working parts and connects them to each other and to the main window. The
 * constructor creates them in an order where each later part can take earlier ones by reference,
 * and fills their std::function hooks with lambdas that reach back through this object; window
 * signals are connected last. The destructor first clears the chord tools that use these parts,
 * cuts the window's signals, and then resets the parts, roughly in reverse order. The guitar view
 * is made on its first display and reused after that, and start-up receives its steps as
 * StartupHooks, most forwarding to the data loader or to the guitar display.
 */
#include "program.h"

#include "printparts.h"
#include "standarddemo.h"

#include "appcontext.h"
#include "captionfitter.h"
#include "chdpics.h"
#include "chordfiler.h"
#include "chordobject.h"
#include "chordplayer.h"
#include "chordseeker.h"
#include "chordselectorparts.h"
#include "chordtoolsparts.h"
#include "chordtypemenus.h"
#include "dialogueservice.h"
#include "errorclass.h"
#include "expertclass.h"
#include "filterparts.h"
#include "frmextrachord.h"
#include "guiclass.h"
#include "guitarpictureparts.h"
#include "guitarview.h"
#include "mciclass.h"
#include "mdiform1.h"
#include "melodyparts.h"
#include "midiparts.h"
#include "outputbackend.h"
#include "pickparts.h"
#include "picksetup.h"
#include "rootpanel.h"
#include "screenscale.h"
#include "sequenceclass.h"
#include "sequencer.h"
#include "sequencerparts.h"
#include "songfileparts.h"
#include "sound.h"
#include "startupdata.h"
#include "storedstrip.h"
#include "stringpanel.h"
#include "tasktools.h"
#include "temposound.h"
#include "toolscreenparts.h"
#include "tunerparts.h"
#include "tuningparts.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {

// Twips per screen pixel, the same factor PrintClass uses.
constexpr double kTwips = 15.0;
// The first stored-chord picture in the strip (pixels): 15 fit beside the bank slider.
const QRect kFirstStoredPicture(4, 3, 47, 78);
const QSize kDesignedStrip(800, 86); // the strip Picture2 the first picture was placed in

// Rounds twips to whole pixels and keeps width and height at least 1, so no widget gets a zero
// size: twips (22, 38, 10, 700) become pixels (1, 3, 1, 47).
QRect pixels(const QRectF &twips)
{
    return QRect(int(std::lround(twips.left() / kTwips)), int(std::lround(twips.top() / kTwips)),
                 std::max(1, int(std::lround(twips.width() / kTwips))),
                 std::max(1, int(std::lround(twips.height() / kTwips))));
}

} // namespace

// The chord pictures' view of the main window's stored-chord strip.
class ProgramParts::StripAdapter : public StoredChordStrip
{
public:
    // Holds the panel by reference, so the panel must outlive the adapter.
    explicit StripAdapter(StoredChordPanel &panel) : m_panel(panel) {}

    // The first picture as designed in the strip, grown or shrunk with the strip as the
    // window's controls are (the same factor both ways, so that the pictures keep their shape).
    QRectF firstButtonGeometry() const override
    {
        const QFrame *strip = m_panel.strip();
        // The smaller ratio keeps the shape: a 1200 by 129 strip gives min(1.5, 1.5) = 1.5, so the
        // first picture becomes (6, 4.5, 70.5, 117) pixels, returned as (90, 67.5, 1057.5, 1755)
        // twips.
        const double scale = std::min(double(strip->width()) / kDesignedStrip.width(),
                                      double(strip->height()) / kDesignedStrip.height());
        const QRectF r = QRectF(kFirstStoredPicture);
        // A strip of zero width or height gives scale 0; the designed size is used then.
        const double factor = scale > 0 ? scale : 1.0;
        return QRectF(r.x() * factor * kTwips, r.y() * factor * kTwips, r.width() * factor * kTwips,
                      r.height() * factor * kTwips);
    }
    void placeButton(int index, const QRectF &geometry, const QString &tag) override
    {
        // An index with no picture label is ignored; the tag goes into the label's dynamic
        // property "Tag".
        if (QLabel *p = m_panel.picture(index)) {
            p->setGeometry(pixels(geometry));
            p->setProperty("Tag", tag);
            p->setFrameShape(QFrame::NoFrame);
            p->show();
        }
    }
    void setButtonPicture(int index, const QImage &picture, const ChordDiagram &diagram) override
    {
        // The image is shown and the diagram kept beside it, so PrintParts can later hand both to
        // a page that draws the diagram again at its own resolution.
        if (QLabel *p = m_panel.picture(index)) {
            p->setPixmap(QPixmap::fromImage(picture));
            m_panel.setDiagram(index, diagram);
        }
    }
    void setBankSliderValue(int bank) override
    {
        QScrollBar *slider = m_panel.bankSlider();
        // The maximum grows first because setValue clamps to the range: bank 7 on a slider that
        // ends at 5 raises the end to 7, then selects it.
        if (bank > slider->maximum())
            slider->setMaximum(bank);
        slider->setValue(bank);
    }

private:
    StoredChordPanel &m_panel;
};

ProgramParts::ProgramParts(AppContext &context, MDIForm1 &window,
                           std::unique_ptr<tbn::playback::DeviceCatalogue> devices)
    : QObject(&window), m_context(context), m_window(window)
{
    ChordObject &chords = context.Chords();
    ChordFiler &filer = context.Filer();
    m_graphics = std::make_unique<GuitarGraphics>(context.settings, context.paths.shippedFile(QStringLiteral("guitar")),
                                                  context.paths.userPath(QStringLiteral("guitar")));
    m_guitar = std::make_unique<Guitar>(chords, *context.Finder, filer, context.strings);
    m_chooser = std::make_unique<ChdPicsChooser>(*window.ChordPictures());
    m_strip = std::make_unique<StripAdapter>(*window.storedStrip());
    // ChordGraphics keeps references to the guitar and to m_chooserState, so both exist before it;
    // the state is a member, so its address holds while this object lives.
    m_chordGraphics = std::make_unique<ChordGraphics>(chords, filer, *context.Finder, *m_guitar, m_chooserState,
                                                      *context.dialogues, context.strings);
    // The window reads the chooser state through this pointer; the destructor sets it back to
    // null.
    window.setChooserState(&m_chooserState);

    // Wiring runs before the sound parts exist, so the lambdas that may fire early check m_sound
    // first.
    wireChordModel();
    wireGuitar();
    wireChordGraphics();

    // SoundParts takes over the device catalogue; each change of its scale name rewrites the
    // strip's footnotes.
    m_sound = std::make_unique<SoundParts>(context, window, m_picks, *m_guitar, std::move(devices));
    connect(m_sound.get(), &SoundParts::scaleNameChanged, this, &ProgramParts::writeFootNotes);
    m_filter = std::make_unique<ChordFilterParts>(context, window);
    connect(m_chordGraphics.get(), &ChordGraphics::filterTitleRefreshRequested, this,
            [this] { m_filter->refreshTitle(); });
    // The selector gets a function that builds ToolModels on each call, not one set made now.
    m_selector = std::make_unique<ChordSelectorParts>(context, window, [this] { return toolModels(); });
    m_selector->setPlayer(m_sound.get());
    // selector() is touched only once loaded() is true; until then the selector counts as hidden
    // and the scale index is 0.
    m_sound->chordSelectorShown = [this] { return m_selector->loaded() && m_selector->selector().isVisible(); };
    m_sound->scaleIndexSource = [this] {
        // A combo with no current item, index −1, gives scale index 0.
        return m_selector->loaded() ? int16_t(std::max(0, m_selector->selector().scaleCombo()->currentIndex()))
                                    : int16_t(0);
    };
    m_melody = std::make_unique<MelodyEditorParts>(context, window, *m_chordGraphics, m_chooserState, *m_sound);
    m_melody->writeNotes = [this](bool known) { WriteNotes(known); };
    m_tuningParts = std::make_unique<TuningParts>(context, window, *m_guitar);
    m_midiWindows = std::make_unique<MidiWindowParts>(context, window, *m_sound);
    // A Mirror() of −1 counts as mirrored, the same test the mirrorChanged wiring uses.
    m_tuningParts->mirrored = [this] { return m_graphics->Mirror() == -1; };
    m_tuningParts->songName = [this] {
        // Without a song the name is a text from the string table.
        return m_context.Sequence ? m_context.Sequence->SongName : m_context.strings.text(316);
    };
    m_tuningParts->playOnce = [this] { m_sound->PlayOnce(); };
    m_tuner = std::make_unique<TunerParts>(context, window, *m_tuningParts, *m_sound, *m_guitar);
    // The tuner's tool window is the visible chord selector, otherwise the visible filter window,
    // otherwise none.
    m_tuner->toolWindow = [this]() -> QWidget * {
        if (m_selector->loaded() && m_selector->selector().isVisible())
            return &m_selector->selector();
        QWidget *filter = m_filter->window();
        return filter && filter->isVisible() ? filter : nullptr;
    };
    m_guitarPictures = std::make_unique<GuitarPictureParts>(context, window, *m_graphics);
    m_guitarPictures->silenceOutput = [this] { m_sound->SilenceOutput(); };
    // A failed redisplay with an error text is shown as a warning; an empty text means
    // displayGuitar already reported the failure. Before the view exists nothing happens.
    m_guitarPictures->displayGuitar = [this] {
        QString file, error;
        if (m_view && !displayGuitar(&file, &error) && !error.isEmpty() && m_context.dialogues)
            m_context.dialogues->message(error, m_context.strings.text(1094), DialogueService::Buttons::Ok,
                                         DialogueService::Icon::Warning);
    };
    m_screen = std::make_unique<ToolScreenParts>(context, window, *m_filter, *m_sound);
    m_chordTools = std::make_unique<ChordToolsParts>(context, window, *this, m_picks);
    // Tools are registered once the chord-tool parts they are built from exist, and before the
    // sequencer parts are made.
    registerTools();
    m_sequencer = std::make_unique<SequencerParts>(context, window, *this, *m_screen);
    // The new-sequence source is a lambda, so it reaches m_sound only when the loader calls it.
    m_loader = std::make_unique<StartupDataLoader>(context, window, *m_selector, m_picks, m_pickOutline,
                                                   [this] { return m_sound->newSequence(); });
    m_songFiles = std::make_unique<SongFileParts>(context, window, *this);
    m_print = std::make_unique<PrintParts>(context, window, *this);
    window.provideCommand(QStringLiteral("DemoHelp"), [this] { runStandardDemo(); });
    // Offered only once the start-up finds the window maximised.
    window.enableIfAvailable(QStringLiteral("DemoHelp"), false);
    m_pickParts = std::make_unique<PickParts>(context, window, m_picks, m_pickOutline, *m_sound, *m_guitar);
    // Beside the Sequencer a chosen pick joins the song's pick list.
    m_pickParts->pickListChanged = [this] {
        if (m_context.SequencerVisible)
            m_sequencer->fillPickList();
    };
    // Nothing happens before the sequencer exists; showing it also calls sequenceGuitar(true),
    // hiding only hides it.
    m_pickParts->sequencerShown = [this](bool shown) {
        Sequencer *sequencer = m_sequencer->sequencer();
        if (!sequencer)
            return;
        sequencer->setVisible(shown);
        if (shown)
            sequencer->sequenceGuitar(true);
    };
    // Window signals are connected last, once every part they reach exists.
    wireWindow();
}

void ProgramParts::wireWindow()
{
    MDIForm1 &window = m_window;
    // The selection is cleared before the root changes, and TransposedRoot is read back from
    // Root() after setRoot, so it takes whatever setRoot settled on.
    connect(&window, &MDIForm1::rootChosen, this, [this](int16_t selected, int16_t root, int16_t transposition) {
        ChordObject &c = m_context.Chords();
        c.setSelection(0);
        c.SelectedRoot = selected;
        c.Transposition = transposition;
        c.setRoot(root);
        c.TransposedRoot = c.Root();
    });
    // The selection is cleared before the new chord type is set, as for a chosen root.
    connect(&window, &MDIForm1::chordTypeChosen, this, [this](int16_t type) {
        m_context.Chords().setSelection(0);
        m_context.Chords().setChordType(type);
    });
    connect(&window, &MDIForm1::storedChordChosen, this, [this](int16_t slot) { m_context.Chords().setPointer(slot); });
    connect(&window, &MDIForm1::fretboardClearRequested, this, [this] { m_guitar->SeeAllNotes(0); });
    connect(&window, &MDIForm1::chordSelectorUnloadRequested, this, [this] { m_selector->unload(); });
    connect(&window, &MDIForm1::chordFilterHideRequested, this, [this] { m_filter->hide(); });
    connect(&window, &MDIForm1::restored, this, [this] { m_filter->mainWindowRestored(); });
    // The melody, MIDI and guitar-picture windows are unloaded together.
    connect(&window, &MDIForm1::taskWindowsUnloadRequested, this, [this] {
        m_melody->unload();
        m_midiWindows->unload();
        m_guitarPictures->unload();
    });
    // The error is not shown here: displayGuitar reports picture failures itself, and a damaged
    // description comes back only as text.
    connect(&window, &MDIForm1::guitarRedisplayRequested, this, [this] {
        QString file, error;
        if (m_view)
            displayGuitar(&file, &error);
    });
    // The view's top is set in twips from the area's height, and only once the guitar has a
    // layout.
    connect(&window, &MDIForm1::guitarPlaced, this, [this] {
        if (m_view && m_guitar->layout())
            m_view->setTop(m_window.guitarArea()->height() * kTwips);
    });
    // Stored chords 1 to LastChord that have a description are drawn again, empty slots are left
    // as they are, and the selection is cleared at the end.
    connect(&window, &MDIForm1::storedChordsRedrawRequested, this, [this] {
        ChordObject &c = m_context.Chords();
        for (int n = 1; n <= c.LastChord(); ++n)
            if (const clsChord *slot = c.slot(n); slot && !slot->Description().isEmpty())
                m_chordGraphics->CreateSavedChord(n, false);
        c.setSelection(0);
    });
}

void ProgramParts::runStandardDemo()
{
    // Tabs count from 0 and tasks from 1, so Task::Library − 1 asks for the Library tab.
    m_window.tasks().tabChosen(Task::Library - 1);
    // The window then shows the tab of whatever task is now current; a task below 1 shows none.
    if (m_context.CurrentTask >= 1)
        m_window.showTab(m_context.CurrentTask - 1);
    m_context.Chords().setSelection(0);
    m_context.Chords().setChordType(0);
    // The current tool starts over before the demo drives it.
    if (m_context.CurrentTool)
        m_context.CurrentTool->Initialize();
    StandardDemoClass demo(m_context, m_window, *this);
    // Called only when set, so a caller can see or adjust the demo before it proceeds.
    if (demoStarting)
        demoStarting(demo);
    demo.Proceed();
}

ProgramParts::~ProgramParts()
{
    // The tools work with these parts: they go first.
    m_context.CurrentTool = nullptr;
    for (auto &slot : m_context.ToolObjects)
        slot.reset();
    m_window.setChooserState(nullptr);
    // Window signals are cut here, so none reaches a part while it is being destroyed.
    disconnect(&m_window, nullptr, this, nullptr);
    m_pickParts.reset();
    m_print.reset();
    m_songFiles.reset();
    // The sequencer tool held in the context is released before the sequencer parts, and the
    // visible flag is cleared with it.
    m_context.SequencerTool.reset();
    m_context.SequencerVisible = false;
    m_loader.reset();
    m_sequencer.reset();
    m_chordTools.reset();
    m_midiWindows.reset();
    m_screen.reset();
    m_guitarPictures.reset();
    m_tuner.reset();
    m_tuningParts.reset();
    m_melody.reset();
    m_selector.reset();
    m_filter.reset();
    // Sound goes last of these because several earlier parts were given a reference to it; the
    // guitar, graphics and chord graphics follow as members.
    m_sound.reset();
}

// ---- Start-up ---------------------------------------------------------------------------------------

StartupHooks ProgramParts::startupHooks()
{
    // Each hook captures the loader pointer or this, so the hooks stay usable only while this
    // object and its loader live.
    StartupHooks h;
    StartupDataLoader *loader = m_loader.get();
    h.fillTuningTypes = [loader](QString *file, QString *error) { return loader->fillTuningTypes(file, error); };
    h.fillChordData = [loader](QString *file, QString *error) { return loader->fillChordData(file, error); };
    h.addScales = [loader](QString *file, QString *error) { return loader->addScales(file, error); };
    h.displayGuitar = [this](QString *file, QString *error) { return displayGuitar(file, error); };
    h.setNoteColours = [this](const std::array<QColor, 7> &colours) { m_guitar->NoteColours = colours; };
    h.initPicks = [this] { startNewSong(); };
    // Type 0 is chosen with the selection cleared, and the root panel shows the chord's current
    // root and transposition.
    h.resetChordType = [this] {
        ChordObject &c = m_context.Chords();
        c.setSelection(0);
        c.setChordType(0);
        m_window.rootPanel()->setSelection(c.SelectedRoot, c.Transposition);
    };
    h.initMidi = [this] { m_sound->initMidi(); };
    h.selectFirstTuning = [this] { m_tuningParts->selectFirstTuning(); };
    h.guitarOrientation = [this] { return m_graphics->Orientation(); };
    h.guitarMirror = [this] { return m_graphics->Mirror(); };
    h.openSong = [this](const QString &file) { m_songFiles->open(file); };
    return h;
}

// Picks start over, and a sequencer that already exists is told that its song was replaced.
void ProgramParts::startNewSong()
{
    m_loader->initPicks();
    if (m_sequencer)
        m_sequencer->songReplaced();
}

bool ProgramParts::displayGuitar(QString *file, QString *error)
{
    // The view is made and handed out only on the first display; its guitarDisplayed signal
    // rewrites the footnotes each time.
    if (!m_view) {
        m_view = new GuitarView(*m_guitar);
        m_window.setGuitarView(m_view);
        m_sound->setGuitarView(m_view);
        m_tuningParts->setGuitarView(m_view);
        connect(m_view, &GuitarView::guitarDisplayed, this, &ProgramParts::writeFootNotes);
    }
    // The guitar area is positioned before its size is read below.
    m_window.PositionGuitar();
    const ScreenScale scale(m_window);
    const ScreenFactors factors{scale.X(), scale.Y(), scale.PixelX(), scale.PixelY()};
    m_chordGraphics->setScreenY(scale.Y());
    QWidget *area = m_window.guitarArea();
    // A zero-sized area counts as one pixel: 0 by 300 pixels give 15 by 4500 twips.
    const double width = std::max(1, area->width()) * kTwips, height = std::max(1, area->height()) * kTwips;
    // Read before displaying, so a failure can still be reported with the wanted file's name.
    const QString wanted = m_graphics->GuitarFile();
    GuitarView::DisplayResult result = m_view->DisplayGuitar(*m_graphics, width, height, factors);
    // The fallback applies only after start-up and only when the wanted picture is not already the
    // default, so it is tried at most once; before start-up the failure goes back to the caller.
    if (result != GuitarView::DisplayResult::Shown && m_context.StartupDone &&
        wanted != GuitarGraphics::defaultPicture()) {
        // Once the program runs, the default guitar stands in for one that cannot be shown: the
        // error is reported and the user's work goes on.
        ErrorClass errors(*m_context.dialogues, m_context.strings);
        // A picture failure is reported with the picture's own error; any other failure counts as
        // a damaged description, with the view's text.
        const RuntimeError error = result == GuitarView::DisplayResult::PictureFailed
                                       ? GuitarView::pictureError(wanted)
                                       : RuntimeError{ErrorNumber::BadFileFormat, m_view->descriptionError()};
        errors.ErrorMessage(&error);
        // The default picture is loaded and its name saved, then the display is tried again at the
        // same size.
        m_graphics->GetImage(GuitarGraphics::defaultPicture());
        m_graphics->SaveGuitarName();
        result = m_view->DisplayGuitar(*m_graphics, width, height, factors);
    }
    // A picture failure is reported here; the guitar folder goes to `file` and `error` is cleared,
    // so callers do not report it a second time.
    if (result == GuitarView::DisplayResult::PictureFailed) {
        GuitarView::reportPictureFailure(*m_context.dialogues, m_context.strings, wanted);
        *file = m_graphics->guitarFolder();
        error->clear(); // reported
        return false;
    }
    // A damaged description is not reported here: the caller receives the file and the text.
    if (result == GuitarView::DisplayResult::DescriptionDamaged) {
        *file = m_graphics->descriptionFile();
        *error = m_view->descriptionError();
        return false;
    }
    (void)m_context.Finder->SetFretboardNotes();
    m_window.PositionGuitar();
    // A chord tool that shows notes on the fretboard draws them again.
    if (m_context.StartupDone && m_context.CurrentTool &&
        (m_context.CurrentTask == Task::Designer || m_context.CurrentTask == Task::Matcher))
        m_window.sendAction(Action::Restart);
    return true;
}

// ---- Wiring -----------------------------------------------------------------------------------------

void ProgramParts::wireChordModel()
{
    ChordObject &c = m_context.Chords();
    RootPanel *roots = m_window.rootPanel();
    StoredChordPanel *strip = m_window.storedStrip();
    connect(&c, &ChordObject::writeNotesRequested, this, [this](bool known) { WriteNotes(known); });
    // Clearing the chord caption also hides the root panel's swatches.
    connect(&c, &ChordObject::chordCaptionCleared, this, [roots] {
        roots->chordNamePanel()->clear();
        roots->hideSwatches();
    });
    connect(&c, &ChordObject::rootMenuTickRemoved, this, [roots](int16_t root) {
        // Roots run from 1 to 12 and key items from 0 to 11; any other root, or a missing item, is
        // ignored.
        if (root >= 1 && root <= 12 && roots->keyItem(root - 1))
            roots->keyItem(root - 1)->setChecked(false);
    });
    connect(&c, &ChordObject::noteNameChanged, this, [this, roots](int index, const QString &name) {
        roots->setCaptions();
        // The chord selector's root list names the note as the root buttons do.
        if (m_selector && m_selector->loaded()) {
            QComboBox *selectorRoots = m_selector->selector().rootCombo();
            // Only an index within the selector's root list is renamed.
            if (index >= 0 && index < selectorRoots->count())
                selectorRoots->setItemText(index, name);
        }
        // A root button's tip may name the note (its own spelling, or a transposed root).
        for (int i = 0; i < 12; ++i)
            m_context.Chords().PutRootMessage(i);
    });
    connect(roots, &RootPanel::rootHovered, this, [this](int i) { m_context.Chords().PutRootMessage(i); });
    connect(&c, &ChordObject::rootMessageChanged, this, [roots](int index, const QString &text) {
        if (index >= 0 && index < 12)
            roots->button(index)->setToolTip(text);
    });
    // The list's signals are blocked while it is refilled and no row is left current, so refilling
    // selects nothing.
    connect(&c, &ChordObject::foundChordListChanged, this, [this](const QStringList &lines) {
        auto *list = m_window.control<QListWidget>(QStringLiteral("lstMain"));
        const QSignalBlocker block(list);
        list->clear();
        list->addItems(lines);
        list->setCurrentRow(-1);
        list->clearSelection();
    });
    connect(&c, &ChordObject::chordNumberRequested, this, [this](int16_t slot) {
        // The chord number goes to the song only when one is loaded.
        if (m_context.Sequence)
            m_context.Sequence->setChordNumber(slot);
    });
    connect(&m_window, &MDIForm1::melodyModeChosen, this,
            [this](int row) { ChordToolsParts::applyMelodyMode(m_context.Chords(), row); });
    connect(&c, &ChordObject::hideChordNotesRequested, this, [this] { m_guitar->SeeAllNotes(0); });
    // A maximum below 1 still gives the range 1 to 1.
    connect(&c, &ChordObject::bankSliderChanged, this,
            [strip](int max, int) { strip->bankSlider()->setRange(1, std::max(1, max)); });
    connect(&c, &ChordObject::storedChordPictureVisible, this, [strip](int index, bool visible) {
        if (QLabel *p = strip->existingPicture(index))
            p->setVisible(visible);
    });
    connect(strip, &StoredChordPanel::bankChosen, this,
            [this](int16_t bank) { m_context.Chords().setBankNumber(bank); });
    // The panel's note counts from 1 and KeySharpOrFlat's from 0.
    connect(roots, &RootPanel::spellingSwitchRequested, this,
            [this](int16_t note) { m_context.Chords().KeySharpOrFlat(note - 1); });
}

void ProgramParts::wireGuitar()
{
    // The guitar asks for the current task and the sound button's state through these sources
    // whenever it needs them.
    m_guitar->setTaskSource([this] { return int(m_context.CurrentTask); });
    m_guitar->setSoundSource([this] { return m_window.tempoPanel()->soundButton()->isChecked(); });
    connect(m_guitar.get(), &Guitar::helpRequested, this, [this] {
        if (m_context.CurrentTool)
            m_context.CurrentTool->Help();
    });
    // Notes asked for before m_sound exists are dropped, since this wiring runs before the sound
    // parts are made.
    connect(m_guitar.get(), &Guitar::playNote, this, [this](int note, bool on) {
        if (m_sound)
            m_sound->PlayNote(note, on);
    });
    // The string button's availability goes through the command SSRibbon1(index); an invalid
    // colour leaves the button's colour as it is.
    connect(m_guitar.get(), &Guitar::stringButtonChanged, this, [this](int index, bool enabled, const QColor &colour) {
        m_window.enableIfAvailable(QStringLiteral("SSRibbon1(%1)").arg(index), enabled);
        if (colour.isValid())
            m_window.stringPanel()->setButtonColour(index, colour);
    });
    connect(m_guitar.get(), &Guitar::letEventsRun, this, [] { QCoreApplication::processEvents(); });
    connect(m_graphics.get(), &GuitarGraphics::mirrorChanged, this,
            [this](int mirror) { ScreenScale::Mirror(m_window, mirror == -1); });
}

void ProgramParts::wireChordGraphics()
{
    ChordGraphics *g = m_chordGraphics.get();
    g->setTaskSource([this] { return int(m_context.CurrentTask); });
    g->setStrip(m_strip.get());
    connect(g, &ChordGraphics::saverEnabled, this,
            [this](bool on) { m_window.enableIfAvailable(QStringLiteral("Saver"), on); });
    connect(g, &ChordGraphics::standardChordMenuEnabled, this,
            [this](bool on) { m_window.enableIfAvailable(QStringLiteral("DemoHelp"), on); });
    // The expert button shows only when asked for and when the window offers cmdExpert; once shown
    // it is raised above its siblings.
    connect(g, &ChordGraphics::expertButtonShown, this, [this](bool shown) {
        QWidget *expert = m_window.control(QStringLiteral("cmdExpert"));
        expert->setVisible(shown && m_window.isAvailable(QStringLiteral("cmdExpert")));
        if (shown)
            expert->raise();
    });
    connect(g, &ChordGraphics::notesPanelRequested, this, [this] { WriteNotes(true); });
    connect(g, &ChordGraphics::busy, this, [this](bool on) { m_window.setBusy(on); });
    connect(g, &ChordGraphics::helpTopic, this, [this](int topic) { m_context.Expert().setHelpContext(topic); });
    // Help and the file choices are enabled together.
    connect(g, &ChordGraphics::menusEnabled, this, [this] {
        GUIClass gui(m_window);
        gui.enableHelp(true);
        gui.EnableFileChoice(true);
    });
    connect(g, &ChordGraphics::letEventsRun, this, [] { QCoreApplication::processEvents(); });
    // The song's stored chords changed: leaving the song offers to save it.
    connect(g, &ChordGraphics::songChanged, this, [this] {
        if (m_context.Sequence)
            m_context.Sequence->Change = true;
    });
}

// Built afresh on each call from the context's models; it is passed on, not stored here.
ToolModels ProgramParts::toolModels()
{
    AppContext &c = m_context;
    return ToolModels{c.strings, c.Chords(), c.Filer(), *c.Finder, c.Expert(), c.dialogues, c};
}

ChordToolParts ProgramParts::chordToolParts()
{
    return ChordToolParts{toolModels(), *m_chordGraphics, *m_chooser, *m_guitar, *m_screen, m_sound.get()};
}

void ProgramParts::registerTools()
{
    // The tasks receive a function that builds ChordToolParts, not a single set.
    RegisterChordTools(
        m_window.tasks(), [this] { return chordToolParts(); }, *m_chordTools);
}

void ProgramParts::showAnonChords(bool pValidChord, bool pEditMelody, bool pChordOnly)
{
    m_melody->showAnonChords(pValidChord, pEditMelody, pChordOnly);
}

void ProgramParts::WriteNotes(bool known)
{
    const ChordObject &c = m_context.Chords();
    std::array<int16_t, 7> roles{};
    // Chord notes 1 to 7 are asked for their roles one by one into slots 0 to 6, then written with
    // the chord's label.
    for (int i = 1; i <= 7; ++i)
        roles[size_t(i - 1)] = m_context.Finder->RelativeChordNote(i);
    m_window.rootPanel()->WriteNotes(c.ChordLabel(known), roles);
}

void ProgramParts::writeFootNotes()
{
    // Without sound parts the scale name is empty.
    const QString scale = m_sound ? m_sound->player().ScaleName() : QString();
    m_window.storedStrip()->setFootNotes(
        ::writeFootNotes(m_context.strings, scale, m_guitar->Orientation(), m_guitar->Mirror()));
}
