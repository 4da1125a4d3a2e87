// Redrawing the whole fretboard window (picture and every marker) at 1920 x 1080, and drawing one
// chord diagram, on offscreen images.
#include "chorddiagram.h"
#include "chordfiler.h"
#include "chordobject.h"
#include "chordseeker.h"
#include "guitar.h"
#include "guitargeometry.h"
#include "guitarview.h"
#include "shippeddata.h"
#include "stringtable.h"
#include "systemlists.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

struct Program
{
    Program() : finder(clsInit().GetSeeker()), filer(finder)
    {
        QString error;
        if (!strings.load(shippedFile(QStringLiteral("Strings.txt")), &error) ||
            !SystemLists(strings).FillChordData(filer, shippedFile(QStringLiteral("Chords.INI")), &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            std::exit(1);
        }
        const int open[6] = {8, 13, 18, 23, 27, 32};
        for (int s = 1; s <= 6; ++s)
            (void)finder.SetOpenString(s, open[s - 1]);
        chords = std::make_unique<ChordObject>(filer, finder, strings);
        guitar = std::make_unique<Guitar>(*chords, finder, filer, strings);
        view = std::make_unique<GuitarView>(*guitar);
    }
    StringTable strings;
    clsChordSeeker &finder;
    ChordFiler filer;
    std::unique_ptr<ChordObject> chords;
    std::unique_ptr<Guitar> guitar;
    std::unique_ptr<GuitarView> view;
};

Program &program()
{
    static Program p;
    return p;
}

// The acoustic guitar sized to cover a 1920 x 1080 main window (by its height: the window is
// wider than the screen), every marker shown and every string labelled.
void BM_FretboardRedraw(benchmark::State &state)
{
    Program &p = program();
    const QString name = QStringLiteral("acoustic1");
    const QImage picture(QDir(shippedFile(QStringLiteral("guitar"))).filePath(name + QStringLiteral(".jpg")));
    const GuitarDescription d = readGuitarDescription(QDir(shippedFile(QStringLiteral("guitar"))).filePath(name));
    const ScreenFactors screen;
    const double innerW = 1920 * kTwipsPerPixel, innerH = 1080 * kTwipsPerPixel;
    const double size =
        GuitarLayout::coveringScaleSize(d, picture.width(), picture.height(), 1, screen, innerW, innerH);
    const GuitarLayout layout(d, picture.width(), picture.height(), size, screen, int(state.range(0)),
                              int(state.range(1)));
    p.view->showGuitar(picture, layout);
    p.guitar->SeeAllNotes(-1);
    p.guitar->InitialiseStringsSilent(0);
    // range(2) 1: the 1920 x 1080 the main window shows; 0: the whole (wider) window.
    QImage target(state.range(2) ? QSize(1920, 1080) : p.view->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&target);
        p.view->paintGuitar(painter);
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["width"] = target.width();
    state.counters["height"] = target.height();
    state.counters["markers"] = p.guitar->markerCount();
}
BENCHMARK(BM_FretboardRedraw)
    ->Args({1, 1, 1})
    ->Args({-1, -1, 1})
    ->Args({1, 1, 0})
    ->Args({-1, -1, 0})
    ->Unit(benchmark::kMillisecond);

// One chord diagram: a chooser picture (39 x 36 pixels) and a labelled stored-chord button.
void BM_ChordDiagram(benchmark::State &state)
{
    program();
    const bool labelled = state.range(0) != 0;
    QImage image(labelled ? QSize(53, 50) : QSize(39, 36), QImage::Format_ARGB32_Premultiplied);
    const DiagramPainter painter;
    const std::array<int, 6> frets = {-1, 3, 2, 0, 1, 0};
    for (auto _ : state) {
        painter.draw(image, BankColour(1), frets, 0, labelled ? labelBandHeight(1) : 0,
                     labelled ? QStringLiteral("Cmaj") : QString());
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_ChordDiagram)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
