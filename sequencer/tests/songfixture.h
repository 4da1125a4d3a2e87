// The song models without a window (SongWorkspace) over the shipped tables and picks, with
// scripted dialogues and a temporary folder for the songs, and helpers that build a song
// through the models the way the program's tools do.
#pragma once

#include "chordfiler.h"
#include "chordobject.h"
#include "chordseeker.h"
#include "scripteddialogues.h"
#include "songworkspace.h"
#include "stringtable.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <ostream>
#include <vector>

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

inline void PrintTo(const QByteArray &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

// A hand-written song file of the fixtures folder.
QString fixtureSong(const QString &name);
QByteArray fileBytes(const QString &path);
void writeBytes(const QString &path, const QByteArray &bytes);

class SongTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The song of the workspace and what it is made of.
    SequenceClass &song() { return workspace->sequence(); }
    PickSequenceClass &picks() { return workspace->picks(); }
    MCIClass &player() { return workspace->player(); }
    // A file in the temporary folder.
    QString path(const QString &name) const { return dir.filePath(name); }

    // Reads the file through a saver made for it (lesson flag as given).
    bool retrieve(const QString &file, bool lesson = false);
    // Saves the song to the file without dialogues.
    bool saveTo(const QString &file);
    // The text of the last message box, and all of them.
    QString lastMessage() const;

    // ---- Building a song through the models ----------------------------------------------------------
    struct Melody
    {
        int16_t pitch;
        float begin, duration;
    };
    // Stores a chord in slot k: root, name (its chord type follows from it), frets of strings
    // 1..6 (negative: not played) over standard tuning, optional melody.
    void storeChord(int k, int16_t root, const QString &name, std::array<int, 6> frets,
                    const std::vector<Melody> &melody = {});
    // A pick of the song with these (string, written delay, volume) steps.
    int32_t addPick(const QString &name, int16_t attack, const std::vector<std::array<int, 3>> &steps);
    // Puts chord `chord` with pick `key` into cell `cell`, as the grid does.
    void place(int16_t cell, int16_t chord, int32_t key);
    // The song of several chords (one with a melody, a gap), picks, cells, hold-offs and playback
    // settings that the round trips use.
    void buildSong();

    StringTable strings;
    clsChordSeeker &finder = clsInit().GetSeeker();
    std::unique_ptr<ChordFiler> filer;
    std::unique_ptr<ChordObject> chords;
    ScriptedDialogues dialogues;
    QTemporaryDir dir;
    std::unique_ptr<SongWorkspace> workspace;
};
