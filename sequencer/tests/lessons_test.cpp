// The lesson songs shipped in data/Lessons/: each opens as a lesson and plays every cell with its
// pick, sounding only notes of the cell's chord on the guitar.
#include "chordfiler.h"
#include "playerinterfaces.h"
#include "shippeddata.h"
#include "songfixture.h"

#include <QDir>

#include <set>

namespace {

// The guitar's notes as the MIDI file output of one pass receives them.
struct GuitarNotes : MidiFileSink
{
    std::vector<int> notes; // MIDI note numbers of the guitar's note-ons, in order
    int backing = 0;        // note-ons of the automatic backing
    int melody = 0;         // note-ons of the melody
    void writeEvent(uint8_t status, uint8_t data1, uint8_t data2, int32_t) override
    {
        if (data2 == 0)
            return;
        if (status == 144 + 12)
            notes.push_back(data1);
        backing += status == 144 + 13 ? 1 : 0;
        melody += status == 144 + 14 ? 1 : 0;
    }
};

class LessonsTest : public SongTest
{
protected:
    // Pitch classes (0..11 above A) of chord slot k's chord type on its root.
    std::set<int> chordTones(int16_t k)
    {
        chords->setSelection(k);
        const ChordTypeClass *type = filer->record(chords->ChordType());
        const int root = chords->Root() - 1;
        chords->setSelection(0);
        std::set<int> tones;
        for (int n = 0; type && n < 12; ++n)
            if (type->TypeInteger & (1 << n))
                tones.insert((root + n) % 12);
        return tones;
    }
    // Note-ons cell `cell` gives: a pluck of every step on a string its chord plays.
    int soundingPlucks(int16_t cell)
    {
        const int16_t chord = song().ChordPointer(cell);
        const int32_t key = song().StrumFromPointer(cell);
        chords->setSelection(chord);
        int plucks = 0;
        for (int i = 0; i <= picks().LimitFromKey(key); ++i)
            if (picks().DelayFromKey(key, i) >= 0 && chords->Mute(picks().StringsFromKey(key, i)) >= 0)
                ++plucks;
        chords->setSelection(0);
        return plucks;
    }
};

TEST_F(LessonsTest, EveryLessonOpensAndPlaysOnlyTheNotesOfItsChords)
{
    const QDir lessons(shippedFile(QStringLiteral("Lessons")));
    const QStringList files = lessons.entryList({QStringLiteral("*.tbn")}, QDir::Files, QDir::Name);
    ASSERT_GE(files.size(), 6);
    EXPECT_TRUE(files.contains(QStringLiteral("Pentatonic.tbn")));
    EXPECT_TRUE(files.contains(QStringLiteral("reggae.tbn")));
    for (const QString &file : files) {
        SCOPED_TRACE(file.toStdString());
        ASSERT_TRUE(retrieve(lessons.filePath(file), true)) << lastMessage().toStdString();
        EXPECT_TRUE(song().bLessonChoice);
        EXPECT_FALSE(song().SongName.isEmpty());
        EXPECT_FALSE(song().Comments.isEmpty());
        ASSERT_GE(song().Last, 8);

        // The whole song, as the MIDI export plays it.
        GuitarNotes heard;
        player().Start = 1;
        player().finish = song().Last;
        player().setMidiFileSink(&heard);
        player().MidiRequested = true;
        player().PlayArpeggio = player().JazzSequence; // the export sets the parts from the song
        player().PlayMelody = player().MelodySequence;
        player().PlaySequence(true);
        player().setMidiFileSink(nullptr);
        player().MidiRequested = false;

        // The notes in the order of the cells, each cell's share of them from its chord.
        size_t next = 0;
        for (int16_t cell = 1; cell <= song().Last; ++cell) {
            const int plucks = soundingPlucks(cell);
            EXPECT_GT(plucks, 0) << "cell " << cell;
            const std::set<int> tones = chordTones(song().ChordPointer(cell));
            for (int i = 0; i < plucks && next < heard.notes.size(); ++i, ++next)
                EXPECT_TRUE(tones.count((heard.notes[next] - 33) % 12))
                    << "cell " << cell << " note " << heard.notes[next];
        }
        EXPECT_EQ(next, heard.notes.size()) << "notes beyond the last cell";
        if (player().JazzSequence) {
            EXPECT_GT(heard.backing, 0);
        }
        if (player().MelodySequence) {
            EXPECT_GT(heard.melody, 0);
        }
    }
}

} // namespace
