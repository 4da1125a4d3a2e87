// Chord diagrams: fret range, geometry and what is drawn where.
#include "chorddiagram.h"

#include <QGuiApplication>
#include <QImage>

#include <gtest/gtest.h>

namespace {

struct RangeCase
{
    const char *name;
    std::array<int, 6> frets;
    int capo;
    int p, r, q, B;
};

class FretRangeTest : public ::testing::TestWithParam<RangeCase>
{
};

TEST_P(FretRangeTest, FirstFretOfTheDiagram)
{
    const RangeCase &c = GetParam();
    const FretRangeResult r = FretRange(c.frets, c.capo);
    EXPECT_EQ(r.p, c.p);
    EXPECT_EQ(r.r, c.r);
    EXPECT_EQ(r.q, c.q);
    EXPECT_EQ(r.B, c.B);
    EXPECT_EQ(r.firstFret(), c.B + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FretRangeTest,
    ::testing::Values(
        // Open strings at the capo and frets up to capo + 4: the diagram starts just above the capo.
        RangeCase{"OpenAtCapo", {2, 4, 6, 5, 2, -1}, 2, 2, 6, 4, 2},
        RangeCase{"OpenNoCapo", {-1, 3, 2, 0, 1, 0}, 0, 0, 3, 1, 0},
        // A barre at fret 5 without open strings starts at fret 5.
        RangeCase{"BarreAtFive", {5, 7, 7, 6, 5, 5}, 0, 5, 7, 5, 4},
        // An open string with a fret 5 or more above it: the fretted notes decide.
        RangeCase{"OpenAndHigh", {0, 7, 9, 9, -1, -1}, 0, 0, 9, 7, 6},
        RangeCase{"AllOpen", {0, 0, 0, 0, 0, 0}, 0, 0, 0, 128, 0},
        // Nothing sounds: the diagram starts above the capo instead of at fret 128.
        RangeCase{"NothingSounds", {-1, -1, -1, -1, -1, -1}, 3, 128, -1, 128, 3}),
    [](const ::testing::TestParamInfo<RangeCase> &info) { return std::string(info.param.name); });

TEST(DiagramGeometry, SpacingsAndPositions)
{
    const DiagramGeometry g(705, 650, 220);
    EXPECT_DOUBLE_EQ(g.S, 117.5);
    EXPECT_DOUBLE_EQ(g.F, (650 - 220) / 4.1);
    EXPECT_DOUBLE_EQ(g.R, 117.5 / 3);
    EXPECT_DOUBLE_EQ(g.stringX(0), 58.75);
    EXPECT_DOUBLE_EQ(g.stringX(5), 58.75 + 5 * 117.5);
    EXPECT_DOUBLE_EQ(g.fretLineY(0), 220 + g.R);
    EXPECT_DOUBLE_EQ(g.fretLineY(3), 220 + g.R + 3 * g.F);
    // A dot on the diagram's first fret sits half-way between the first two fret lines.
    EXPECT_DOUBLE_EQ(g.dotY(5, 5), (g.fretLineY(0) + g.fretLineY(1)) / 2);
    EXPECT_EQ(labelBandHeight(1), 220);
    EXPECT_EQ(labelBandHeight(1.25), 275);
}

TEST(DiagramColours, Banks)
{
    EXPECT_EQ(BankColour(1), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(BankColour(2), QColor(0x80, 0xFF, 0xFF));
    EXPECT_EQ(BankColour(3), QColor(0xFF, 0xFF, 0x80));
    EXPECT_EQ(BankColour(7), QColor(0xFF, 0xC0, 0xC0));
    EXPECT_EQ(BankColour(0), BankColour(1));
    EXPECT_EQ(BankColour(8), BankColour(1));
}

bool dark(QRgb c)
{
    return qRed(c) < 90 && qGreen(c) < 90 && qBlue(c) < 90;
}

bool reddish(QRgb c)
{
    return qRed(c) > 150 && qGreen(c) < 120 && qBlue(c) < 120;
}

// A large labelled diagram, so that every part can be found at its place.
TEST(DiagramDrawing, GridDotsMutesOpenStringsNumberAndLabel)
{
    QImage image(240, 220, QImage::Format_ARGB32_Premultiplied);
    const DiagramPainter painter;
    const double T = labelBandHeight(1);
    // Capo 2; string 1 muted, string 2 open at the capo, strings 3..6 fretted at 3, 4, 5, 6.
    const std::array<int, 6> frets = {-1, 2, 3, 4, 5, 6};
    painter.draw(image, BankColour(2), frets, 2, T, QStringLiteral("Dm"));
    const QRectF surface = DiagramPainter::innerSurface(image.size());
    ASSERT_GT(surface.left(), 0) << "a mat round the diagram";
    const DiagramGeometry g(surface.width(), surface.height(), T);
    auto px = [&](double x, double y) {
        return image.pixel(int((surface.left() + x) / 15), int((surface.top() + y) / 15));
    };

    EXPECT_EQ(px(g.SW - 30, 30), BankColour(2).rgb()) << "the label band keeps the bank colour";
    EXPECT_EQ(px(g.SW - 30, g.SH - 30), QColor(0xE0, 0xE0, 0xE0).rgb()) << "the grid box";
    EXPECT_TRUE(dark(px(g.stringX(3), g.fretLineY(2) + g.F / 3))) << "a string line";
    EXPECT_TRUE(dark(px((g.stringX(4) + g.stringX(5)) / 2, g.fretLineY(1)))) << "a fret line";
    // Muted string 1: the stroke from (x - R, T) to (x + R, T + 2R) passes through its middle.
    EXPECT_TRUE(dark(px(g.stringX(0), T + g.R)));
    // Open string 2: a hollow circle on the nut line.
    EXPECT_TRUE(dark(px(g.stringX(1) + g.R, T + g.R)));
    EXPECT_FALSE(dark(px(g.stringX(1) + g.R / 2, T + g.R - g.R / 2)));
    // Fretted strings: filled dots between the fret lines, from fret capo + 1 = 3 down.
    for (int i = 2; i < 6; ++i) {
        const double y = g.dotY(frets[size_t(i)], 3);
        EXPECT_TRUE(dark(px(g.stringX(i) + g.R / 2, y))) << i;
        EXPECT_DOUBLE_EQ(y, g.fretLineY(i - 2) + g.F / 2);
    }
    // The first fret number in red at the top left of the grid, the label in the band.
    int red = 0, labelInk = 0;
    for (double y = T; y < T + 2 * g.F; y += 15)
        for (double x = 0; x < g.S; x += 15)
            red += reddish(px(x, y));
    for (double y = 0; y < T; y += 15)
        for (double x = 0; x < g.SW; x += 15)
            labelInk += dark(px(x, y));
    EXPECT_GT(red, 5);
    EXPECT_GT(labelInk, 5);
    // The mat keeps the background colour: nothing reaches the picture's edge.
    for (int x = 0; x < image.width(); ++x)
        EXPECT_EQ(image.pixel(x, 0), BankColour(2).rgb()) << x;

    // Without a label band nothing is written above the grid.
    painter.draw(image, BankColour(1), frets, 2, 0, QString());
    EXPECT_EQ(px(g.SW - 15, 15), QColor(0xE0, 0xE0, 0xE0).rgb());
}

// A diagram drawn into a finer picture (a printed page) is the same diagram in more pixels, its
// lines as wide as on the screen.
TEST(DiagramDrawing, AFinerPictureShowsTheSameDiagram)
{
    const ChordDiagram diagram{{-1, 3, 2, 0, 1, 0}, 0, BankColour(2), double(labelBandHeight(1)), QStringLiteral("C")};
    const QSize pixels(47, 43);
    const QImage screen = diagram.picture(pixels);
    for (const int ratio : {2, 3}) {
        SCOPED_TRACE(ratio);
        const QImage fine = diagram.picture(pixels, ratio);
        ASSERT_EQ(fine.size(), pixels * ratio);
        // Shrunk to the screen's size, its ink is where the screen picture's is.
        const QImage shrunk = fine.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        int both = 0, either = 0;
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x) {
                const bool inked = dark(screen.pixel(x, y)), shrunkInked = qGray(shrunk.pixel(x, y)) < 128;
                both += inked && shrunkInked ? 1 : 0;
                either += inked || shrunkInked ? 1 : 0;
            }
        EXPECT_GT(both, either * 3 / 4);
        // Across the six strings below the last fret line: `ratio` times the dark pixels.
        const QRectF surface = DiagramPainter::innerSurface(pixels);
        const DiagramGeometry g(surface.width(), surface.height(), labelBandHeight(1));
        const double y = (surface.top() + g.fretLineY(3) + g.F / 2) / 15;
        int screenInk = 0, fineInk = 0;
        for (int x = 0; x < screen.width(); ++x)
            screenInk += dark(screen.pixel(x, int(y)));
        for (int x = 0; x < fine.width(); ++x)
            fineInk += dark(fine.pixel(x, int(y * ratio)));
        EXPECT_GE(screenInk, 6);
        EXPECT_NEAR(double(fineInk) / screenInk, ratio, 0.6);
    }
}

} // namespace
