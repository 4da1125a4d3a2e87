/*
 * Reads the shipped tuning, chord and scale files into the models shared through the AppContext,
 * and fills the main window's tuning combo, Chord menu, root buttons and chord selector from them.
 * The three fill steps put the path of the file they are about to read into *file before each
 * read, so on a false return *file and *error together name the failing file and its fault.
 * fillChordData and addScales both go through the context's one ChordFiler and read Chords.INI.
 * initPicks returns nothing; its problems go to the dialogue service as warnings.
 */
#include "startupdata.h"

#include "appcontext.h"
#include "chordfiler.h"
#include "chordobject.h"
#include "chordseeker.h"
#include "chordselectorparts.h"
#include "chordtypemenus.h"
#include "dialogueservice.h"
#include "mdiform1.h"
#include "picksetup.h"
#include "rootpanel.h"

#include <QComboBox>
#include <QToolButton>

// Only references are kept, so the context, window, selector parts, picks and outline must outlive
// the loader.
StartupDataLoader::StartupDataLoader(AppContext &context, MDIForm1 &window, ChordSelectorParts &selector,
                                     PickSequenceClass &picks, PickOutline &pickOutline,
                                     std::function<PickSequenceLink *()> newSequence)
    : m_context(context), m_window(window), m_selector(selector), m_picks(picks), m_pickOutline(pickOutline),
      m_newSequence(std::move(newSequence))
{}

// Fills m_tunings first, then the combo from it. It then loads preset 0 into the shared finder and
// has the finder work out its fretboard notes from that tuning.
bool StartupDataLoader::fillTuningTypes(QString *file, QString *error)
{
    *file = m_context.paths.shippedFile(QStringLiteral("Tuning.ini"));
    if (!SystemLists(m_context.strings).FillTuningTypes(*file, &m_tunings, error))
        return false;
    auto *combo = m_window.control<QComboBox>(QStringLiteral("combo1"));
    {
        // No index-change signals reach connected handlers while the combo is cleared and rebuilt
        // item by item.
        const QSignalBlocker block(combo);
        combo->clear();
        // numbers.value(i) gives 0 for a title that has no number, so a shorter number list does
        // not read out of range.
        for (int i = 0; i < m_tunings.titles.size(); ++i)
            combo->addItem(m_tunings.titles[i], m_tunings.numbers.value(i));
    }
    // The standard tuning until the user chooses another.
    if (!m_presets.ReadPresetTuning(*file, 0, *m_context.Finder, error))
        return false;
    (void)m_context.Finder->SetFretboardNotes();
    return true;
}

// Reads the chord-type table from Chords.INI and the standard shapes from chords.dat, then builds
// the Chord menu from the filer's names.
bool StartupDataLoader::fillChordData(QString *file, QString *error)
{
    ChordFiler &filer = m_context.Filer();
    *file = m_context.paths.shippedFile(QStringLiteral("Chords.INI"));
    if (!SystemLists(m_context.strings).FillChordData(filer, *file, error))
        return false;
    *file = m_context.paths.shippedFile(QStringLiteral("chords.dat"));
    if (!filer.OpenShapeFile(*file, error))
        return false;

    // The Chord menu: majors, minors, augmented types and the diminished type in table order.
    QList<ChordTypeEntry> types;
    // The types are grouped by index ranges. With 10 majors, 8 minors and 3 augmented, t 0–9 is
    // Major, 10–17 Minor, 18–20 Augmented, and every later usable type is Diminished.
    const int major = filer.NumberMajor, minor = filer.NumberMinor, augmented = filer.NumberAugmented;
    for (int t = 0; t < filer.usableTypes(); ++t) {
        ChordTypeEntry e;
        e.LongName = filer.LongName(t);
        e.group = t < major                       ? ChordTypeEntry::Major
                  : t < major + minor             ? ChordTypeEntry::Minor
                  : t < major + minor + augmented ? ChordTypeEntry::Augmented
                                                  : ChordTypeEntry::Diminished;
        types << e;
    }
    m_window.chordTypeMenus()->setChordTypes(types);
    return true;
}

bool StartupDataLoader::addScales(QString *file, QString *error)
{
    *file = m_context.paths.shippedFile(QStringLiteral("Chords.INI"));
    if (!SystemLists(m_context.strings).AddScales(m_context.Filer(), true, *file, &m_scales, error))
        return false;
    RootPanel *roots = m_window.rootPanel();
    // The lambda asks the filer at each call, so captions follow a later change of spelling. It
    // captures this, so the loader must last as long as the panel uses noteName.
    roots->noteName = [this](int note) { return m_context.Filer().Notes(note); };
    roots->setCaptions();
    ChordObject &c = m_context.Chords();
    // Twelve root buttons, index 0 to 11, each with its tooltip from the chord model.
    for (int i = 0; i < 12; ++i)
        roots->button(i)->setToolTip(c.PutRootMessage(i));
    // The chord selector is loaded now, so that its lists are ready when it is first shown.
    QString selectorError;
    if (!m_selector.selector().Load(&selectorError)) {
        *error = selectorError;
        return false;
    }
    return true;
}

// The seeding step and each pick-file issue are reported as a warning titled with string 1094 and
// do not stop the start.
void StartupDataLoader::initPicks()
{
    DialogueService *d = m_context.dialogues;
    QString error;
    // Without a dialogue service, a seeding error is dropped unreported.
    if (!m_context.paths.seedUserRoot(&error) && d)
        d->message(error, m_context.strings.text(1094), DialogueService::Buttons::Ok, DialogueService::Icon::Warning);
    const PicksFolders folders{m_context.PicksFolder, m_context.PicksBackupFolder, m_context.PicksLibraryFolder};
    // A new, empty song with the picks read afresh.
    const PickSetupResult result = ::initPicks(m_picks, m_pickOutline, folders, m_newSequence());
    for (const PickFileIssue &issue : result.issues)
        if (d)
            d->message(issue.message(m_context.strings), m_context.strings.text(1094), DialogueService::Buttons::Ok,
                       DialogueService::Icon::Warning);
}
