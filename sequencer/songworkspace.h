#pragma once

#include "dialogueservice.h"
#include "mciclass.h"
#include "midioutput.h"
#include "modeladapters.h"
#include "pickfiles.h"
#include "pickoutline.h"
#include "picksequence.h"
#include "sequenceclass.h"
#include "sequencesaver.h"

#include <QStringList>

#include <memory>

class ChordFiler;
class ChordObject;
class StringTable;
class clsChordSeeker;

// Dialogues nobody answers: questions get No, input boxes and file dialogues are cancelled.
// The messages are kept.
class UnattendedDialogues : public DialogueService
{
public:
    QStringList messages;

    Answer message(const QString &text, const QString &title, Buttons buttons, Icon icon) override;
    Answer detailedMessage(const QString &text, const QString &details, const QString &title, Buttons buttons,
                           Icon icon) override;
    std::optional<QString> input(const QString &prompt, const QString &title, const QString &defaultText) override;
    QString openFileName(const QString &title, const QString &folder, const QString &filter) override;
    QString saveFileName(const QString &title, const QString &folder, const QString &filter) override;
};

// A song with the models it lives in, and no window: what tbn-song, the benchmarks and the tests
// read songs into and save them from, through the program's own SequenceSaverClass. The chord
// tables and the chord model are the caller's; the picks, the player (on a device that records
// and never sounds) and the song are its own. The controls a song sets (tempo slider, scale
// lists, file choices) are plain values here.
class SongWorkspace : public SongHost, public PlayerEnvironment
{
public:
    struct Folders
    {
        QString picks;   // pick groups: the default group "TEST STRUM.INI" and the others (read only)
        QString songs;   // where the save dialogue starts
        QString lessons; // where the open dialogue starts for a lesson
    };

    // dialogues: null answers nothing (UnattendedDialogues).
    SongWorkspace(const StringTable &strings, ChordFiler &filer, ChordObject &chords, clsChordSeeker &finder,
                  Folders folders, DialogueService *dialogues = nullptr);
    ~SongWorkspace() override;
    SongWorkspace(const SongWorkspace &) = delete;
    SongWorkspace &operator=(const SongWorkspace &) = delete;

    // A saver for one operation, as the program makes one.
    SequenceSaverClass saver() { return SequenceSaverClass(*this); }

    DialogueService &dialogues() { return *m_dialogues; }
    PickSequenceClass &picks() { return m_picks; }
    PickOutline &outline() { return m_outline; }
    MCIClass &player() { return m_player; }
    ChordObject &chords() { return m_chords; }
    clsChordSeeker &finder() { return m_finder; }
    // Pick group files that were damaged when the picks were last set up.
    const QList<PickFileIssue> &pickIssues() const { return m_pickIssues; }
    bool fileChoiceEnabled() const { return m_fileChoice; }
    bool fileLoading() const { return m_fileLoading; }
    // The names of the scale list (entry 0: no scale); choosing entry i gives the player scale i.
    void setScaleNames(const QStringList &names) { m_scaleNames = names; }

    // While a MIDI export runs, the workspace stands for the export window (its end period counts).
    void setExportRunning(bool on) { m_exportRunning = on; }

    // PlayerEnvironment
    int16_t scaleListIndex() const override { return m_scaleList; }
    bool exportWindowOpen() const override { return m_exportRunning; }

    // SongHost
    SequenceClass &sequence() override { return *m_sequence; }
    SongModels models() override;
    QString songsFolder() const override { return m_folders.songs; }
    QString lessonsFolder() const override { return m_folders.lessons; }
    void setFileLoading(bool on) override { m_fileLoading = on; }
    void deleteStoredChords() override;
    void startNewSong() override;
    double tempoSliderValue() const override { return m_tempo; }
    void setTempoSliderValue(double value) override { m_tempo = value; }
    void setScaleListIndex(int16_t index) override;
    int16_t scaleFirstNoteIndex() const override { return m_scaleFirstNote; }
    void setScaleFirstNoteIndex(int16_t index) override { m_scaleFirstNote = index; }
    void applyTuning() override;
    void songOpened() override {}
    void enableFileChoice(bool on) override { m_fileChoice = on; }

private:
    const StringTable &m_strings;
    ChordFiler &m_filer;
    ChordObject &m_chords;
    clsChordSeeker &m_finder;
    Folders m_folders;
    UnattendedDialogues m_unattended;
    DialogueService *m_dialogues;
    PickOutline m_outline;
    PickSequenceClass m_picks;
    MIDIOutput m_output;
    MCIClass m_player;
    ChordObjectSource m_chordSource;
    PickCollectionSource m_pickSource;
    std::unique_ptr<SequenceClass> m_sequence;
    std::unique_ptr<SequencePickLink> m_link;
    QList<PickFileIssue> m_pickIssues;
    QStringList m_scaleNames;
    double m_tempo = 122.88; // the tempo slider's value at start-up: 120 beats per minute
    int16_t m_scaleList = 0;
    int16_t m_scaleFirstNote = 0;
    bool m_fileChoice = false;
    bool m_fileLoading = false;
    bool m_exportRunning = false;
};
