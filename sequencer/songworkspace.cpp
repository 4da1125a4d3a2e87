/*
 * Builds a song workspace with no window. The constructor wires the player to the chord and pick
 * sources and to the workspace itself as environment, then starts an empty song. The destructor
 * detaches the player and the picks from the sequence before the sequence is destroyed.
 * startNewSong swaps in a fresh sequence and pick link in a fixed order: the old pointers are
 * dropped first, the new objects are made, and then the pick groups are loaded.
 * UnattendedDialogues stands in whenever no dialogue service is given.
 */
#include "songworkspace.h"

#include "chordobject.h"
#include "chordseeker.h"
#include "outputbackend.h"
#include "picksetup.h"
#include "recordingbackend.h"

// Every text is kept before the answer is chosen. Ok gives Ok, OkCancel is cancelled, and both
// yes/no kinds get No, so no confirming branch is taken unattended. The final return covers a
// value outside the listed buttons.
DialogueService::Answer UnattendedDialogues::message(const QString &text, const QString &, Buttons buttons, Icon)
{
    messages << text;
    switch (buttons) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::OkCancel: return Answer::Cancel;
    case Buttons::YesNo:
    case Buttons::YesNoCancel: return Answer::No;
    }
    return Answer::Cancel;
}

// The details follow the text after a line break, so the kept message holds both.
DialogueService::Answer UnattendedDialogues::detailedMessage(const QString &text, const QString &details,
                                                             const QString &title, Buttons buttons, Icon icon)
{
    return message(text + QStringLiteral("\n") + details, title, buttons, icon);
}

std::optional<QString> UnattendedDialogues::input(const QString &, const QString &, const QString &)
{
    return std::nullopt;
}

QString UnattendedDialogues::openFileName(const QString &, const QString &, const QString &)
{
    return {};
}

QString UnattendedDialogues::saveFileName(const QString &, const QString &, const QString &)
{
    return {};
}

// A null dialogues pointer makes m_dialogues point at the member m_unattended, so the player and
// models always get a service.
SongWorkspace::SongWorkspace(const StringTable &strings, ChordFiler &filer, ChordObject &chords, clsChordSeeker &finder,
                             Folders folders, DialogueService *dialogues)
    : m_strings(strings), m_filer(filer), m_chords(chords), m_finder(finder), m_folders(std::move(folders)),
      m_dialogues(dialogues ? dialogues : &m_unattended),
      m_output(std::make_unique<tbn::playback::RecordingCatalogue>()), m_player(m_output, strings, m_dialogues),
      m_chordSource(chords, filer), m_pickSource(m_picks)
{
    m_player.setChords(&m_chordSource);
    m_player.setPicks(&m_pickSource);
    m_player.setEnvironment(this);
    startNewSong();
}

SongWorkspace::~SongWorkspace()
{
    // The player and the picks lose their pointer to the sequence before it is reset, so neither
    // is left holding it.
    m_player.setSequence(nullptr);
    m_picks.setSequenceLink(nullptr);
    m_sequence.reset();
}

SongModels SongWorkspace::models()
{
    return SongModels{m_strings, *m_dialogues, m_chords, m_filer, m_finder, m_picks, m_outline, m_player};
}

void SongWorkspace::deleteStoredChords()
{
    // Slots are cleared from the last chord down to 1, each one selected before its name is
    // emptied.
    for (int k = m_chords.LastChord(); k >= 1; --k) {
        m_chords.setSelection(k);
        m_chords.setName(QString()); // frees the slot and drops its melody
    }
    // With selection 0 and both counts at 0, no stored chord is left.
    m_chords.setSelection(0);
    m_chords.setCount(0);
    m_chords.setLastChord(0);
    for (int key : {1, 4, 6, 9, 11}) {
        m_chords.setNoteSpelling(key, 0);
        m_chords.ChangeSharpOrFlat(key);
    }
}

void SongWorkspace::startNewSong()
{
    // The player and picks let go of the old sequence, and the link is reset before the sequence
    // it was made from.
    m_player.setSequence(nullptr);
    m_picks.setSequenceLink(nullptr);
    m_link.reset();
    m_sequence.reset();
    m_sequence = std::make_unique<SequenceClass>(&m_chordSource, &m_pickSource, m_strings);
    m_link = std::make_unique<SequencePickLink>(*m_sequence);
    m_player.setSequence(m_sequence.get());
    // A trailing slash is added only when missing, so "picks" becomes "picks/" and "picks/" is
    // left as is.
    QString picksFolder = m_folders.picks;
    if (!picksFolder.endsWith(QLatin1Char('/')))
        picksFolder += QLatin1Char('/');
    const PicksFolders folders{picksFolder, QString(), QString()};
    // The damaged pick files reported by loadPicks are kept for pickIssues().
    m_pickIssues = loadPicks(m_picks, m_outline, folders, m_link.get()).issues;
}

void SongWorkspace::setScaleListIndex(int16_t index)
{
    // As the scale list's selection does: the player takes the scale (and its place in the list).
    m_scaleList = index;
    // QStringList::value gives an empty string for an index outside the list, so index 7 with five
    // names hands the player an empty scale name.
    m_player.setScaleName(m_scaleNames.value(index));
}

void SongWorkspace::applyTuning()
{
    (void)m_finder.SetFretboardNotes();
}
