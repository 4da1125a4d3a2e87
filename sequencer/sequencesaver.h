#pragma once

#include "errorclass.h"
#include "songfile.h"

#include <QString>

#include <cstdint>
#include <optional>

class ChordFiler;
class ChordObject;
class DialogueService;
class MCIClass;
class PickOutline;
class PickSequenceClass;
class SequenceClass;
class StringTable;
class clsChordSeeker;

// The models a song is written from and read into. The song itself (SequenceClass) is the
// host's, since every new song is a fresh one.
struct SongModels
{
    const StringTable &strings;
    DialogueService &dialogues;
    ChordObject &chords;
    ChordFiler &filer;
    clsChordSeeker &finder;
    PickSequenceClass &picks;
    PickOutline &outline;
    MCIClass &player;
};

// What song files need of the program around the models: the song, where songs are kept, the
// controls that hold part of a song and the steps that other parts carry out. The main window
// implements it; tbn-song and the tests have a version without windows.
class SongHost
{
public:
    virtual ~SongHost() = default;

    // The current song, and the models around it. Ask again after deleteStoredChords and
    // startNewSong: either may make some of them afresh.
    virtual SequenceClass &sequence() = 0;
    virtual SongModels models() = 0;
    // Where the save and open dialogues start: the user's songs, and the lesson songs.
    virtual QString songsFolder() const = 0;
    virtual QString lessonsFolder() const = 0;

    // ---- Before a song is read -----------------------------------------------------------------------
    // The Sequencer's grid empties (only while it is the current task).
    virtual void clearSequencerGrid() {}
    // While a song file is read (FileLoading); other parts skip work it makes unnecessary.
    virtual void setFileLoading(bool on) = 0;
    // Every stored chord is deleted, pictures included.
    virtual void deleteStoredChords() = 0;
    // A new, empty song (sequence() is a fresh one) with the picks set up afresh.
    virtual void startNewSong() = 0;

    // ---- Controls that hold part of a song -------------------------------------------------------------
    // Stored chord `slot` was read and its chord type set: its picture is drawn.
    virtual void storedChordRead(int16_t slot) { (void)slot; }
    // The pick tempo slider HScroll1 (the tempo is its value / 320).
    virtual double tempoSliderValue() const = 0;
    virtual void setTempoSliderValue(double value) = 0;
    // The chord selector's scale list (its selection sets the scale) and the list of the note the
    // scale starts on.
    virtual void setScaleListIndex(int16_t index) = 0;
    virtual int16_t scaleFirstNoteIndex() const = 0;
    virtual void setScaleFirstNoteIndex(int16_t index) = 0;

    // ---- After a song was read ----------------------------------------------------------------------
    // The tuning list selects the finder's tuning (OpenString(7)), which is applied, and the capo
    // marker is placed.
    virtual void applyTuning() = 0;
    // The song is in place, its lesson flag set: the Sequencer shows it.
    virtual void songOpened() = 0;
    // The song's notes in the main window's message box.
    virtual void showSongNotes(const QString &notes) { (void)notes; }
    // Save, Save As, Export and New (enabled only while chords are stored).
    virtual void enableFileChoice(bool on) = 0;
    virtual void letEventsRun() {}
};

// Writes the song to its file and reads songs of every layout. Made for one operation: it takes
// the song's file name when it is made.
//
// Files are written whole or not at all (the old file stays as it was when writing fails), and a
// damaged file is reported with the line and the field where it went wrong.
class SequenceSaverClass
{
public:
    explicit SequenceSaverClass(SongHost &host);

    // The open dialogue starts in the lessons folder and the song read is marked as a lesson.
    bool LessonChoice() const { return m_lessonChoice; }
    void setLessonChoice(bool on) { m_lessonChoice = on; }

    // Writes the song; a song never saved asks for its name, notes and file first. True when the
    // file was written.
    bool Save();
    // Asks for name, notes and file whatever the song's file is, then writes it.
    bool SaveAs();
    // Offers to save a changed song that has stored chords. True when the caller may go on: the
    // song was saved, nothing needed saving or the user said no. False when the user wanted it
    // saved and it was not (cancelled or failed), so that the song is not dropped.
    bool TestSave();
    // Reads a song file (an empty name: the user chooses one). True when the whole file was read.
    bool Retrieve(const QString &fileName);
    // What Retrieve does once the file's bytes are read: the song read from them as if from `file`.
    bool RetrieveBytes(const QString &file, const QByteArray &bytes);

    // The song as the file holds it, taken from the models. The song's picks that no cell uses
    // leave the song first (flushUnused).
    SongDocument gather(const QString &name, const QString &notes);
    // The last failure reported (number and description), for callers without a window.
    const std::optional<RuntimeError> &lastError() const { return m_lastError; }
    // The version found in the file read last (FileVersion): "^4.3l", or what line 2 ended with.
    const QString &fileVersion() const { return m_fileVersion; }

    // The text a fault is reported with: the file, the line, the field and what is wrong.
    static QString describe(const SongFault &fault, const QString &file, const StringTable &strings);

    static constexpr int kNameLength = 50;
    static constexpr int kNotesLength = 255;

private:
    bool write(const SongDocument &song);
    void apply(const SongDocument &song, const std::optional<SongFault> &fault);
    void applyChords(const SongDocument &song, bool whole);
    void applySequence(const SongDocument &song, bool whole);
    void applyPicks(const SongDocument &song);
    void applyPlayback(const SongDocument::Playback &playback, bool current);
    void applyMutes(const SongDocument &song);
    void report(int number, const QString &description);
    QString text(int number) const;

    SongModels models() const { return m_host.models(); }

    SongHost &m_host;
    QString m_fileName;
    QString m_fileVersion;
    bool m_lessonChoice = false;
    std::optional<RuntimeError> m_lastError;
};
