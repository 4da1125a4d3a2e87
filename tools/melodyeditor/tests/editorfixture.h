#pragma once

#include "anonchordsmodel.h"
#include "chordfiler.h"
#include "chordobject.h"
#include "chordseeker.h"
#include "scripteddialogues.h"
#include "stringtable.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

// The shipped string table and chord-type table, the process's seeker in standard tuning.
struct EditorData
{
    EditorData();
    StringTable strings;
    clsChordSeeker &finder;
    ChordFiler filer;
};

// A main window stand-in that records what the editor asks of it.
class RecordingHost : public AnonChordsHost
{
public:
    QStringList calls;
    bool lstMainSelected = false;
    int16_t pointer = 0;
    bool remoteScroll = false;
    bool strumPractice = true;
    // Stores like the stored-chord code: over the edited slot or into the next free one.
    ChordObject *chords = nullptr;

    bool lstMainHasSelection() const override { return lstMainSelected; }
    int16_t storedChordPointer() const override { return pointer; }
    bool RemoteScroll() const override { return remoteScroll; }
    void SelectAllChordButtons(bool all, int clicked) override;
    void ShowExperts(int extra) override { calls << QStringLiteral("ShowExperts %1").arg(extra); }
    void SaveSequenceChord(bool known, int16_t editPointer) override;
    void WriteNotes(bool known) override { calls << QStringLiteral("WriteNotes %1").arg(known); }
    bool StrumPracticeActive() const override { return strumPractice; }
    void setStrumPracticeActive(bool active) override;
    void setAnonChordsActive(bool active) override { calls << QStringLiteral("anonChordsActive %1").arg(active); }
    void setMelodySequence(bool melody) override { calls << QStringLiteral("MelodySequence %1").arg(melody); }
    void PlayOnce() override { calls << QStringLiteral("PlayOnce"); }
    void SilenceOutput() override { calls << QStringLiteral("SilenceOutput"); }
    void editorOpened() override { calls << QStringLiteral("editorOpened"); }
    void editorClosed() override { calls << QStringLiteral("editorClosed"); }
    void resetCurrentTool() override { calls << QStringLiteral("reset"); }
};
