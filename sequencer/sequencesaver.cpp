/*
 * Saves the current song to a .tbn file and reads one back into the program's models. Save asks
 * for a name, notes and file when the song has none, gather copies the chords, cells, picks and
 * playback settings into a SongDocument, and write hands it to QSaveFile. Retrieve gets the file's
 * bytes, and RetrieveBytes parses them, clears the host's song and calls apply. apply fills
 * chords, cells, picks, playback, mutes and tuning in that order, stopping at the section where a
 * fault was found. The models are fetched from the host on every use, because startNewSong and
 * deleteStoredChords may replace them.
 */
#include "sequencesaver.h"

#include "chordfiler.h"
#include "chordobject.h"
#include "chordseeker.h"
#include "dialogueservice.h"
#include "mciclass.h"
#include "pickoutline.h"
#include "picksequence.h"
#include "savefile.h"
#include "sequenceclass.h"
#include "stringtable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <limits>
#include <map>
#include <set>

namespace {

// String-table entries.
constexpr int kSavePrompt = 23; // the notes of a song saved without notes
constexpr int kOpenTitle = 275;
constexpr int kSaveTitle = 276;
constexpr int kNamePrompt = 372;
constexpr int kNotesPrompt = 373;
constexpr int kSaveQuestion = 1001;
constexpr int kSaveQuestionTitle = 1002;
constexpr int kSequencePickName = 1005; // "Sequence " + the pick's first note
constexpr int kSequencePicksHeading = 1065;
constexpr int kProgramTitle = 1094;
constexpr int kCannotRead = 1150;
constexpr int kCannotWrite = 1151;
constexpr int kDamaged = 1152;
// describe adds the fault's enum value to these bases, so the reason and field texts must stay in
// the same order as the enum.
constexpr int kFirstReason = 1153; // SongFault::Reason in order
constexpr int kFirstField = 1160;  // SongFault::Field in order

// The numbers failures are reported under: the first when the file cannot be opened, the second
// when reading or committing the bytes fails.
constexpr int kPathAccessError = 75;
constexpr int kDeviceError = 57;

// The black keys whose spelling the file keeps: Bb, C#, Eb, F#, Ab.
constexpr int kBlackKeys[5] = {1, 4, 6, 9, 11};

// Filters are in "description|pattern" form and go through dialogueFilter before reaching a
// dialogue.
const QString kOpenFilter = QStringLiteral("Sequences(*.tbn)|*.tbn");
const QString kSaveFilter = QStringLiteral("Chords(*.tbn)|*.tbn");

// Narrows a wide value to int16_t by saturating rather than wrapping: 40000 becomes 32767 and
// -40000 becomes -32768.
int16_t clamp16(long long value)
{
    return int16_t(
        std::clamp<long long>(value, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

} // namespace

// The file name is copied once, so a later change to the song's Filename is not seen by this
// saver; the value kUntitled makes Save ask for a file.
SequenceSaverClass::SequenceSaverClass(SongHost &host) : m_host(host), m_fileName(host.sequence().Filename) {}

QString SequenceSaverClass::text(int number) const
{
    return models().strings.text(number);
}

// The error is stored before it is shown, so lastError() holds it for callers without a window;
// ErrorMessage receives a pointer into m_lastError.
void SequenceSaverClass::report(int number, const QString &description)
{
    m_lastError = RuntimeError{number, description};
    ErrorClass(models().dialogues, models().strings).ErrorMessage(&*m_lastError);
}

// The field text may contain %1 and %2, which are replaced by the fault's two numbers; the
// damaged-file text then takes the file, line, field and reason in its placeholder order.
QString SequenceSaverClass::describe(const SongFault &fault, const QString &file, const StringTable &strings)
{
    QString field = strings.text(kFirstField + int(fault.field));
    field.replace(QLatin1String("%1"), QString::number(fault.first));
    field.replace(QLatin1String("%2"), QString::number(fault.second));
    const QString reason = strings.text(kFirstReason + int(fault.reason));
    return strings.text(kDamaged).arg(QDir::toNativeSeparators(file), QString::number(fault.line), field, reason);
}

// ---- Writing -------------------------------------------------------------------------------------------

bool SequenceSaverClass::SaveAs()
{
    // Marking the name as untitled sends Save down its asking path; if the file dialogue is
    // cancelled, Save restores the name from the song.
    m_fileName = SequenceSource::kUntitled;
    return Save();
}

bool SequenceSaverClass::TestSave()
{
    // With no stored chords, or no change since the last save or read, there is nothing to ask
    // about.
    if (models().chords.Count() <= 0 || !m_host.sequence().Change)
        return true;
    const auto answer = models().dialogues.message(text(kSaveQuestion), text(kSaveQuestionTitle),
                                                   DialogueService::Buttons::YesNo, DialogueService::Icon::Warning);
    // "No" lets the caller go on; "Yes" depends on whether the save succeeds.
    return answer != DialogueService::Answer::Yes || Save();
}

bool SequenceSaverClass::Save()
{
    SequenceClass &song = m_host.sequence();
    // A song that already has a file writes its current notes unchanged.
    QString notes = song.Comments;
    if (m_fileName == SequenceSource::kUntitled) {
        const std::optional<QString> name =
            models().dialogues.input(text(kNamePrompt), text(kProgramTitle), song.SongName);
        // Cancelling at the name prompt leaves the song untouched; cancelling at the notes prompt
        // keeps the name already entered.
        if (!name)
            return false;
        song.SongName = name->trimmed();
        const std::optional<QString> answer =
            models().dialogues.input(text(kNotesPrompt), text(kProgramTitle), song.Comments);
        if (!answer)
            return false;
        // The file receives the answer. A song that had no notes and gets none keeps the hint
        // to practise as its notes; notes typed for it are its notes from now on.
        notes = answer->trimmed();
        // For example, a song with empty notes and an empty answer writes empty notes to the file,
        // but its Comments become the practice hint text.
        song.Comments = (!song.Comments.trimmed().isEmpty() || !notes.isEmpty()) ? notes : text(kSavePrompt);

        // The proposed path is the songs folder plus the file-name part of the song's current
        // file.
        const QString proposed = QDir(m_host.songsFolder()).filePath(QFileInfo(song.Filename).fileName());
        QString chosen = models().dialogues.saveFileName(text(kSaveTitle), proposed, dialogueFilter(kSaveFilter));
        if (chosen.isEmpty()) {
            // Restoring the name means a cancelled Save As does not leave this saver marked as
            // untitled.
            m_fileName = song.Filename;
            return false;
        }
        m_fileName = chosen;
    }
    // On a failed write, Change stays set and Filename is left unchanged, so the song still counts
    // as unsaved.
    if (!write(gather(song.SongName, notes)))
        return false;
    song.Change = false;
    song.Filename = m_fileName;
    return true;
}

bool SequenceSaverClass::write(const SongDocument &document)
{
    // The whole file is serialised before anything is opened, so a serialising step cannot leave a
    // file half written.
    const QByteArray bytes = writeSongFile(document);
    QSaveFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        report(kPathAccessError, text(kCannotWrite).arg(QDir::toNativeSeparators(m_fileName), file.errorString()));
        return false;
    }
    if (QString reason; !commitWhole(file, bytes, &reason)) {
        report(kDeviceError, text(kCannotWrite).arg(QDir::toNativeSeparators(m_fileName), reason));
        return false;
    }
    return true;
}

SongDocument SequenceSaverClass::gather(const QString &name, const QString &notes)
{
    const ChordObject &chords = models().chords;
    clsChordSeeker &finder = models().finder;
    PickSequenceClass &picks = models().picks;
    MCIClass &player = models().player;
    SequenceClass &song = m_host.sequence();

    SongDocument d;
    // The name is cut to 50 characters first and then trimmed, so the result can be shorter than
    // 50.
    d.name = name.left(kNameLength).trimmed();
    d.notes = notes.left(kNotesLength).trimmed();
    d.capo = finder.CapoFretPosition();
    // OpenString is 1-based; strings 1 to 7 go into entries 0 to 6.
    for (int i = 0; i < 7; ++i)
        d.openStrings[size_t(i)] = finder.OpenString(i + 1);

    d.lastChord = chords.LastChord();
    d.chordCount = chords.Count();
    // Every slot from 1 to LastChord produces an entry, and an empty slot writes a default Chord,
    // so each entry's position still matches its slot number.
    for (int k = 1; k <= d.lastChord; ++k) {
        SongDocument::Chord chord;
        if (const clsChord *slot = chords.slot(k)) {
            chord.root = slot->RootNote;
            chord.name = slot->Description();
            for (int s = 1; s <= 6; ++s)
                chord.strings[size_t(s - 1)] = {slot->Notes(s), slot->Frets(s), slot->Intervals(s), slot->Fingers(s),
                                                slot->Mutes(s)};
            if (const auto &melody = slot->melody()) {
                for (int i = 1; i <= melody->numberNotes(); ++i)
                    chord.melody.push_back({melody->Pitch(i), melody->Begin(i), melody->Duration(i)});
            }
        }
        d.chords.push_back(std::move(chord));
    }
    d.voiceMask = player.vMask;
    // Only the spellings of the five black keys are kept, in kBlackKeys order.
    for (int i = 0; i < 5; ++i)
        d.spellings[size_t(i)] = chords.NoteSpelling(kBlackKeys[i]);

    // Unused picks are removed before ordinals are taken, so each cell's ordinal points into the
    // pick list saved below.
    picks.flushUnused();
    d.lastCell = song.Last;
    // Cell 0 is written too, so cells run from 0 to Last, giving Last + 1 entries.
    for (int i = 0; i <= song.Last; ++i)
        d.cells.push_back({song.ChordPointer(i), picks.getPickOrdinal(song.StrumFromPointer(i)), song.LimitAt(i)});

    // The pick section is built from the tempo slider's raw value, not from the player's tempo.
    const PickSongSection section = picks.Save(m_host.tempoSliderValue());
    d.highestNote = section.highestNoteIndex;
    d.tempo = section.tempo;
    for (const PickSongSection::Note &note : section.notes)
        d.pickNotes.push_back({note.string, note.delayOut, note.volume});
    for (const PickSongSection::Pick &pick : section.picks)
        d.picks.push_back({pick.ordinal, pick.firstNote, pick.marker, pick.attack, pick.name});
    d.pickCount = int32_t(d.picks.size());

    SongDocument::Playback p;
    p.scaleChance = player.ScaleChance;
    p.numberNotes = player.numberNotes;
    // The player's mask values may be wider than 16 bits and are saturated with clamp16.
    for (int i = 0; i < 4; ++i) {
        p.noteMasks[size_t(i)] = clamp16(player.NoteMask(i));
        p.noteWeights[size_t(i)] = clamp16(player.NoteMaskProb(i));
    }
    p.jazzVolume = player.JazzVol;
    p.melodyVolume = player.MelodyVol;
    p.guitarVolume = player.GuitarVol;
    p.guitarInstrument = player.InstrumentType;
    p.jazzInstrument = player.JazzInstrType;
    p.melodyInstrument = player.MelodyInstrType;
    p.jazzInSequence = player.JazzSequence;
    p.melodyInSequence = player.MelodySequence;
    p.jazzOctave = player.JazzOctave();
    p.melodyOctave = player.MelodyOctave();
    p.scale = player.ScaleIndex();
    p.scaleFirstNote = m_host.scaleFirstNoteIndex();
    d.playback = p;

    // There is one mute flag per cell, 0 to Last, matching the cell list.
    for (int i = 0; i <= song.Last; ++i)
        d.mutes.push_back(song.MuteAt(i));
    return d;
}

// ---- Reading -------------------------------------------------------------------------------------------

bool SequenceSaverClass::Retrieve(const QString &fileName)
{
    // A song the user wanted saved and that could not be is kept.
    if (!TestSave())
        return false;
    QString file = fileName;
    // An empty name opens the file dialogue in the lessons folder or the songs folder, depending
    // on LessonChoice.
    if (file.isEmpty()) {
        const QString folder = m_lessonChoice ? m_host.lessonsFolder() : m_host.songsFolder();
        file = models().dialogues.openFileName(text(kOpenTitle), folder, dialogueFilter(kOpenFilter));
        if (file.isEmpty()) {
            // A cancelled dialogue also clears the lesson choice, so the next open starts in the
            // songs folder.
            m_lessonChoice = false;
            return false;
        }
    }

    // A file that cannot be read at all leaves the song as it is.
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly)) {
        report(kPathAccessError, text(kCannotRead).arg(QDir::toNativeSeparators(file), input.errorString()));
        return false;
    }
    const QByteArray bytes = input.readAll();
    // readAll reports no failure itself, so the device error is checked afterwards.
    if (input.error() != QFileDevice::NoError) {
        report(kDeviceError, text(kCannotRead).arg(QDir::toNativeSeparators(file), input.errorString()));
        return false;
    }
    input.close();
    return RetrieveBytes(file, bytes);
}

bool SequenceSaverClass::RetrieveBytes(const QString &file, const QByteArray &bytes)
{
    const SongReadResult read = readSongFile(bytes);
    // The version is kept even when the file turns out to be damaged.
    m_fileVersion = read.song.fileVersion;

    // The loading flag is set before the stored chords are deleted and the new song is started, so
    // other parts skip work during those steps; sequence() is only asked for after them.
    m_host.clearSequencerGrid();
    m_host.setFileLoading(true);
    m_host.deleteStoredChords();
    m_host.startNewSong();
    // apply is called even with a fault, so everything up to the damaged section is kept.
    apply(read.song, read.fault);

    if (read.fault) {
        // What was read stays; the song cannot be saved over a file until a song is read whole.
        m_host.setFileLoading(false);
        // The loading flag goes off before the report is shown; disabling the file choices stops
        // the partial song from being saved.
        report(read.fault->errorNumber(), describe(*read.fault, file, models().strings));
        m_host.enableFileChoice(false);
        return false;
    }

    SequenceClass &song = m_host.sequence();
    // The lesson flag is set before songOpened, so the Sequencer sees it when it shows the song.
    song.bLessonChoice = m_lessonChoice;
    m_host.songOpened();
    song.Filename = file;
    // Pending events are let run before the modal notes message is shown.
    m_host.letEventsRun();
    if (!song.Comments.isEmpty()) {
        models().dialogues.message(song.Comments, QString(), DialogueService::Buttons::Ok,
                                   DialogueService::Icon::Information);
        m_host.showSongNotes(song.Comments);
    }
    m_host.enableFileChoice(true);
    m_host.setFileLoading(false);
    // Change is cleared last, because setting up the song above marks it as changed.
    song.Change = false;
    return true;
}

void SequenceSaverClass::apply(const SongDocument &d, const std::optional<SongFault> &fault)
{
    using Section = SongFault::Section;
    // A section is whole when the fault (if any) lies in a later one.
    const auto whole = [&fault](Section s) { return !fault || fault->section() > s; };

    SequenceClass &song = m_host.sequence();
    if (whole(Section::Header)) {
        song.SongName = d.name;
        song.Comments = d.notes;
        (void)models().finder.SetCapoFretPosition(d.capo);
        for (int i = 0; i < 7; ++i)
            (void)models().finder.SetOpenString(i + 1, d.openStrings[size_t(i)]);
    }
    // The section holding the fault is still applied, but only with what was read before the
    // fault.
    if (!fault || fault->section() >= Section::Chords)
        applyChords(d, whole(Section::Chords));
    if (!fault || fault->section() >= Section::Sequence)
        applySequence(d, whole(Section::Sequence));
    // Picks are matched to cells, so they need the whole sequence; the play range then covers
    // cells 0 to Last.
    if (whole(Section::Sequence)) {
        applyPicks(d);
        song.setStart(0);
        song.setFinish(song.Last);
        song.setPointer(0);
    }
    // Playback settings are optional in the document; melody-related settings are applied only for
    // files of version 'l' or later.
    if (whole(Section::Picks) && d.playback)
        applyPlayback(*d.playback, FileVersionAtLeast(d.fileVersion, 'l'));
    if (whole(Section::Picks))
        applyMutes(d);
    // The tuning is applied last, after the finder has taken the open strings from the header.
    if (whole(Section::Header))
        m_host.applyTuning();
}

void SequenceSaverClass::applyChords(const SongDocument &d, bool whole)
{
    ChordObject &chords = models().chords;
    // Melodies exist only in files of version 'l' or later; for older files the slots' melodies
    // are left as they are.
    const bool melodies = FileVersionAtLeast(d.fileVersion, 'l');
    // last is the number of chords actually read, which can be below the file's LastChord when the
    // section is damaged.
    const int last = int(d.chords.size());
    int16_t count = 0;
    for (int k = 1; k <= last; ++k) {
        const SongDocument::Chord &chord = d.chords[size_t(k - 1)];
        // The setters act on the selected slot, so the slot must be selected first.
        chords.setSelection(k);
        chords.setRoot(chord.root);
        chords.setName(chord.name);
        for (int s = 1; s <= 6; ++s) {
            const SongDocument::StringValues &v = chord.strings[size_t(s - 1)];
            chords.setNote(s, v.note);
            chords.setFret(s, v.fret);
            chords.setInterval(s, v.interval);
            chords.setFinger(s, v.finger);
            chords.setMute(s, v.mute);
        }
        if (melodies) {
            auto melody = std::make_shared<clsNotes>();
            for (const SongDocument::MelodyNote &note : chord.melody) {
                melody->AddNote(note.pitch, false);
                melody->setBegin(melody->numberNotes(), note.begin);
                melody->setDuration(melody->numberNotes(), note.duration);
            }
            chords.putMelodyNotes(std::move(melody));
        }
        // Only named chords are counted: five slots with two unnamed ones give LastChord 5 and
        // Count 3.
        if (!chord.name.isEmpty())
            ++count;
    }
    // The count follows the chords in use, whatever the file claims.
    chords.setLastChord(int16_t(last));
    chords.setCount(count);
    // The voice mask and spellings come after the chords in the file, so they are applied only
    // when the section is whole.
    if (whole) {
        if (melodies)
            models().player.vMask = d.voiceMask;
        if (FileVersionAtLeast(d.fileVersion, 'f')) {
            for (int i = 0; i < 5; ++i) {
                // A spelling of 0 leaves that key as it is.
                if (d.spellings[size_t(i)] == 0)
                    continue;
                chords.setNoteSpelling(kBlackKeys[i], d.spellings[size_t(i)]);
                chords.ChangeSharpOrFlat(kBlackKeys[i]);
            }
        }
    }
    // In a second pass, chord types and pictures are set once every slot and spelling is in place.
    for (int k = 1; k <= last; ++k) {
        const QString name = d.chords[size_t(k - 1)].name.trimmed();
        if (name.isEmpty())
            continue;
        chords.setSelection(k);
        chords.setChordType(models().filer.ChrdTypeByStr(name));
        m_host.storedChordRead(int16_t(k));
    }
    // The selection is set back to 0 once all slots are done.
    chords.setSelection(0);
}

void SequenceSaverClass::applySequence(const SongDocument &d, bool whole)
{
    SequenceClass &song = m_host.sequence();
    const int cells = int(d.cells.size());
    // For a partial section, Last is the index of the last cell read, so four cells give Last 3
    // and no cells give 0.
    song.Last = whole ? d.lastCell : int16_t(std::max(0, cells - 1));
    song.setSequencerPointer(song.Last);
    for (int i = 0; i < cells; ++i) {
        // The pointer picks the cell that the next three setters write to.
        song.setSequencerPointer(int16_t(i));
        song.setChordPtr(d.cells[size_t(i)].chord);
        song.setStrumNumber(d.cells[size_t(i)].pickPosition);
        song.setLimit(d.cells[size_t(i)].limit);
    }
    // Cell 0 is the chord tools' place: pick 1, seven notes.
    song.setSequencerPointer(0);
    song.setStrumNumber(PickSequenceClass::DefaultPickKey);
    song.setLimit(6);
    song.setPointer(0);
}

void SequenceSaverClass::applyPicks(const SongDocument &d)
{
    SequenceClass &song = m_host.sequence();
    PickSequenceClass &picks = models().picks;
    PickOutline &outline = models().outline;

    // The player's tempo is the slider value divided by 320, so a value of 320 gives 1.0.
    m_host.setTempoSliderValue(d.tempo);
    models().player.setTempo(float(m_host.tempoSliderValue() / 320.0));

    // AddItem returns the position of the new outline item; each pick is placed after the previous
    // one.
    const int heading =
        outline.AddItem(text(kSequencePicksHeading) + QString(32, QLatin1Char(' ')) + QStringLiteral("|\\/|"), 2, 1, 0);
    int place = heading;

    // The cells still to be given a pick, by the position of their pick's first note. A cell
    // whose position is no listed pick's plays the default pick, not whichever pick happens to
    // have the position's number as its key.
    std::map<int32_t, std::vector<int16_t>> waiting;
    // Cells 1 to Last are grouped by the note position they were read with, then reset to the
    // default pick until a matching pick claims them.
    for (int i = 1; i <= song.Last; ++i) {
        waiting[song.StrumFromPointer(i)].push_back(int16_t(i));
        song.setSequencerPointer(int16_t(i));
        song.setStrumNumber(PickSequenceClass::DefaultPickKey);
    }
    // A pick's notes run from its first note to the next listed pick's first note (or to the last
    // note), whatever the limit of its first cell: a cell emptied by Insert keeps its pick.
    std::set<int32_t> starts;
    for (const SongDocument::Pick &pick : d.picks)
        starts.insert(pick.firstNote);
    // Notes end at the smaller of highestNote + 1 and the number of notes read: a highestNote of 9
    // with only 8 notes read gives 8.
    const int32_t noteEnd = int32_t(std::min<int64_t>(int64_t(d.highestNote) + 1, int64_t(d.pickNotes.size())));

    std::vector<int32_t> made;
    for (const SongDocument::Pick &pick : d.picks) {
        const auto cells = waiting.find(pick.firstNote);
        // A pick whose first note no cell uses is not created.
        if (cells == waiting.end())
            continue;
        const int32_t key = picks.addToStrumCollection();
        // A key of 0 means no pick could be added, so the remaining picks are dropped.
        if (key == 0)
            break;
        // Files before version 'g' have no pick names, so each pick is named from its first note's
        // position.
        const QString name = FileVersionAtLeast(d.fileVersion, 'g')
                                 ? pick.name
                                 : text(kSequencePickName) + QString::number(pick.firstNote);
        picks.setStrumName(name);
        // An attack of 0 or less would divide by zero when the delays are worked back.
        picks.setAttack(pick.attack > 0 ? pick.attack : int16_t(128));
        picks.setInSequence(true);
        const auto next = starts.upper_bound(pick.firstNote);
        // With starts {0, 4, 9}, the pick at 4 takes notes 4 to 8, or fewer if noteEnd is lower.
        const int32_t end = std::min(next == starts.end() ? noteEnd : *next, noteEnd);
        // An empty note range still creates the pick, but without steps.
        if (end > pick.firstNote) {
            auto steps = std::make_shared<PickSteps>();
            for (int32_t n = pick.firstNote; n < end; ++n) {
                const SongDocument::PickNote &note = d.pickNotes[size_t(n)];
                steps->push_back(clsPick{note.string, 0, note.volume, note.delay});
            }
            picks.setPicks(std::move(steps));
        }
        place = outline.AddItem(name, place + 1, 2, key);
        for (int16_t cell : cells->second) {
            song.setSequencerPointer(cell);
            song.setStrumNumber(key);
        }
        // Removing the group means a second pick with the same first note finds no cells and is
        // not created.
        waiting.erase(cells);
        made.push_back(key);
    }
    // The file holds the delays as played: the written ones are worked back from the attack.
    for (int32_t key : made) {
        picks.setCurrentPointer(key);
        picks.processAttack(true);
    }
}

void SequenceSaverClass::applyPlayback(const SongDocument::Playback &p, bool current)
{
    MCIClass &player = models().player;
    player.ScaleChance = p.scaleChance;
    player.numberNotes = p.numberNotes;
    for (int i = 0; i < 4; ++i) {
        player.setNoteMask(i, p.noteMasks[size_t(i)]);
        player.setNoteMaskProb(i, p.noteWeights[size_t(i)]);
    }
    player.JazzVol = p.jazzVolume;
    // Files before version 'l' leave the melody volume, the guitar and melody instruments, the
    // melody flag and the melody octave as they were.
    if (current)
        player.MelodyVol = p.melodyVolume;
    player.GuitarVol = p.guitarVolume;
    if (current)
        player.InstrumentType = p.guitarInstrument;
    player.JazzInstrType = p.jazzInstrument;
    if (current)
        player.MelodyInstrType = p.melodyInstrument;
    player.JazzSequence = p.jazzInSequence;
    if (current)
        player.MelodySequence = p.melodyInSequence;
    // Any chord with a melody turns the melody sequence on, whatever the file says.
    player.MelodySequence = player.MelodySequence || models().chords.hasMelody();
    player.setJazzOctave(p.jazzOctave);
    if (current)
        player.setMelodyOctave(p.melodyOctave);
    m_host.setScaleListIndex(p.scale);
    m_host.setScaleFirstNoteIndex(p.scaleFirstNote);
    // SetMonteCarlo is called after the masks, weights and scale are all in place.
    player.SetMonteCarlo();
}

void SequenceSaverClass::applyMutes(const SongDocument &d)
{
    SequenceClass &song = m_host.sequence();
    for (int i = 0; i <= song.Last; ++i) {
        song.setSequencerPointer(int16_t(i));
        bool mute = false;
        // Missing flags are derived: with three flags read and Last 5, cells 3 to 5 are muted
        // where their chord differs from the previous cell's, and cell 0 without a flag is not
        // muted.
        if (size_t(i) < d.mutes.size())
            mute = d.mutes[size_t(i)];
        else if (i >= 1)
            // Files before the flags were kept: a change of chord silences the previous one.
            mute = song.ChordPointer(i) != song.ChordPointer(i - 1);
        song.setMuteValue(mute);
    }
    song.setSequencerPointer(0);
}
