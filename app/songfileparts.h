#pragma once

#include "sequencesaver.h"

#include <QObject>

struct AppContext;
class MDIForm1;
class ProgramParts;

// Song files in the running program: File - New, Open, Save and Save As, Help - Lessons and the
// two backing demonstrations (lesson songs), the offer to save before
// the song goes (exit, New, Open), the song named on the command line and the Stored chords tool's
// Save. Each operation makes a SequenceSaverClass over the program's models; this is its host:
// the main window's controls that hold part of a song and the steps other parts carry out.
class SongFileParts : public QObject, public SongHost
{
    Q_OBJECT
public:
    SongFileParts(AppContext &context, MDIForm1 &window, ProgramParts &parts);
    ~SongFileParts() override;

    // File - New: the song offered for saving, then every stored chord deleted and a new song.
    void newSong();
    // File - Open (an empty name: the user chooses) and the command line.
    bool open(const QString &fileName = QString());
    // Help - Lessons (an empty name: the user chooses in the lessons folder) and the backing
    // demonstrations: a lesson song of the user's lessons folder, opened as a lesson.
    bool openLesson(const QString &fileName = QString());
    bool save();
    bool saveAs();
    // Before the song goes: false when the user wanted it saved and it was not.
    bool testSave();

    // SongHost
    SequenceClass &sequence() override;
    SongModels models() override;
    QString songsFolder() const override;
    QString lessonsFolder() const override;
    void setFileLoading(bool on) override;
    void clearSequencerGrid() override;
    void deleteStoredChords() override;
    void startNewSong() override;
    void storedChordRead(int16_t slot) override;
    double tempoSliderValue() const override;
    void setTempoSliderValue(double value) override;
    void setScaleListIndex(int16_t index) override;
    int16_t scaleFirstNoteIndex() const override;
    void setScaleFirstNoteIndex(int16_t index) override;
    void applyTuning() override;
    void songOpened() override;
    void showSongNotes(const QString &notes) override;
    void enableFileChoice(bool on) override;
    void letEventsRun() override;

private:
    // The Open, Save and Save As commands first silence the output and clear the action code.
    void beforeCommand();
    // The main window's caption shows the song's name.
    void refreshCaption();

    AppContext &m_context;
    MDIForm1 &m_window;
    ProgramParts &m_parts;
};
