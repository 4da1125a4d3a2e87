// The Sequencer window with a song of 2000 cells in the area a 1920 x 1080 screen leaves it:
// repainting the grid, inserting and deleting at the first cell (with the repaint that follows)
// and dropping a stored chord into the grid (the song updated and the grid repainted).
#include "fakesequencerhost.h"
#include "playbackfakes.h"
#include "sequencegrid.h"
#include "sequencer.h"
#include "shippeddata.h"
#include "stringtable.h"

#include <QDir>
#include <QImage>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kCells = 2000;

// The stored-chord pictures as large as the strip of a 1920 x 1080 window makes them.
class LargePictures : public FakeSequencerHost
{
public:
    using FakeSequencerHost::FakeSequencerHost;
    QSize storedPictureSize() const override { return {70, 116}; }
    QPixmap storedPicture(int index) const override
    {
        auto it = m_large.find(index);
        if (it == m_large.end()) {
            it = m_large.insert(index, FakeSequencerHost::storedPicture(index).scaled(storedPictureSize()));
        }
        return *it;
    }

private:
    mutable QHash<int, QPixmap> m_large;
};

struct Song
{
    Song()
    {
        QString error;
        if (!strings.load(shippedFile(QStringLiteral("Strings.txt")), &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            std::exit(1);
        }
        picks.picks[1] = strum(4);
        song = std::make_unique<SequenceClass>(&chords, &picks, strings);
        for (int i = 1; i <= kCells; ++i) {
            song->setPointer(int16_t(i));
            song->setChordNumber(int16_t((i - 1) % 15 + 1));
            song->setStrumChoice(1);
        }
        song->Last = kCells;
        // The main window's inner area at 1920 x 1080: less the panels around it.
        host = std::make_unique<LargePictures>([this] { return song.get(); }, QSize(1790, 760));
        window = std::make_unique<Sequencer>(*host, strings);
        window->Exec(1);
        image = QImage(window->grid()->viewport()->size(), QImage::Format_RGB32);
    }
    void repaint()
    {
        window->grid()->viewport()->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    void selectFirstCell()
    {
        song->setStart(1);
        song->setFinish(1);
    }

    StringTable strings;
    FakeChords chords;
    FakePicks picks;
    std::unique_ptr<SequenceClass> song;
    std::unique_ptr<LargePictures> host;
    std::unique_ptr<Sequencer> window;
    QImage image;
};

Song &song()
{
    static Song s;
    return s;
}

void BM_GridRepaint(benchmark::State &state)
{
    Song &s = song();
    s.window->grid()->setTopRow(int(state.range(0)) * s.window->grid()->verticalScrollBar()->maximum() / 2);
    for (auto _ : state) {
        s.repaint();
    }
    state.counters["cells in view"] = s.window->visibleRows() * s.window->GridColumns();
}
BENCHMARK(BM_GridRepaint)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

// Insert (range 0) or Delete (range 1) of cell 1; the opposite edit, not timed, restores the song.
void BM_EditFirstCell(benchmark::State &state)
{
    Song &s = song();
    const bool insert = state.range(0) == 0;
    for (auto _ : state) {
        s.selectFirstCell();
        s.window->Exec(insert ? 23 : 18);
        s.repaint();
        state.PauseTiming();
        s.selectFirstCell();
        s.window->Exec(insert ? 18 : 23);
        state.ResumeTiming();
    }
    if (s.song->Last != kCells) {
        state.SkipWithError("the song did not keep its length");
    }
}
BENCHMARK(BM_EditFirstCell)->ArgName("delete")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A stored chord dropped on a square in the middle of the song and on one past its end.
void BM_DropChord(benchmark::State &state)
{
    Song &s = song();
    SequenceGrid *grid = s.window->grid();
    const int cell = state.range(0) == 0 ? kCells / 2 : kCells + 3;
    const int row = (cell - 1) / s.window->GridColumns();
    const int column = (cell - 1) % s.window->GridColumns();
    for (auto _ : state) {
        emit grid->chordDropped(row, column, 7);
        s.repaint();
        state.PauseTiming();
        s.song->Last = kCells;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DropChord)->ArgName("beyond")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
