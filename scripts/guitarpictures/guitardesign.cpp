#include "guitardesign.h"

#include <algorithm>
#include <cmath>

// Picture scale. The program shows a description coordinate v at v x ScreenScale.X x PictureScale
// twips, and the picture as a whole at picture width x PictureScale x ScreenScale.X x
// ScreenScale.PixelX twips; PictureScale = ScaleSize x Factor / 10 and ScaleSize is 2 unless the
// user changes it. On the designed 800 x 600 pixel screen (12000 x 9000 twips, 15 twips per
// pixel, so ScreenScale.X = ScreenScale.PixelX = 1) a picture 1600 pixels wide should be about
// as wide as the screen at the default size: 1600 x 2 x Factor / 10 >= 12000 gives Factor 37.5,
// made 38 (PictureScale 7.6, 12160 twips = 811 pixels: half the picture's resolution, which
// keeps it sharp on larger screens and when the user enlarges it). The string spacing at the nut
// is 19..22 picture pixels, so a note marker (ShapeWidth, the string spacing) is about 150 twips
// (10 pixels) at the default size, and the string labels get a font of ShapeWidth / 22 = 7 points.
// A main window taller than the picture makes the program enlarge it until it covers the window;
// the pictures are wide rather than tall so that the fretboard stays on the screen then.

namespace {

// Tuning keys: the button sits this far outside the headstock's edge (pixels).
constexpr double kKeyGap = 8;

// The shipped guitars, the default first; each picture is 1600 pixels wide. The acoustic and
// the classical guitar have three keys a side (the lowest strings of each side reach the post
// nearest the nut), the electric one six in a line on the bass side (string 1 nearest the nut).
const std::array<GuitarDesign, 3> &shippedDesigns()
{
    using Kind = GuitarDesign::Kind;
    // clang-format off
    static const std::array<GuitarDesign, 3> designs = {{
        {.name = QStringLiteral("acoustic1"),  .kind = Kind::Acoustic,  .height = 440, .frets = 20, .scaleLength = 1290,
         .nutX = 250, .nutSpread = 100, .saddleSpread = 146, .seed = 11,
         .postX = {204, 144, 84, 84, 144, 204},   .keySide = {1, 1, 1, -1, -1, -1}},
        {.name = QStringLiteral("classical1"), .kind = Kind::Classical, .height = 460, .frets = 19, .scaleLength = 1275,
         .nutX = 262, .nutSpread = 110, .saddleSpread = 150, .seed = 23,
         .postX = {214, 158, 102, 102, 158, 214}, .keySide = {1, 1, 1, -1, -1, -1}},
        {.name = QStringLiteral("electric1"),  .kind = Kind::Electric,  .height = 420, .frets = 22, .scaleLength = 1240,
         .nutX = 272, .nutSpread = 96,  .saddleSpread = 138, .seed = 37,
         .postX = {238, 198, 158, 118, 78, 38},   .keySide = {1, 1, 1, 1, 1, 1}},
    }};
    // clang-format on
    return designs;
}

int whole(double v)
{
    return static_cast<int>(std::lround(v));
}

} // namespace

double headstockHalfWidth(const GuitarDesign &d, double x)
{
    const double t = std::clamp((d.nutX - x) / double(d.nutX), 0.0, 1.0); // 0 at the nut
    switch (d.kind) {
    case GuitarDesign::Kind::Acoustic: return d.nutSpread / 2 + 12 + 30 * std::sqrt(t);
    case GuitarDesign::Kind::Classical: return d.nutSpread / 2 + 12 + 14 * t;
    case GuitarDesign::Kind::Electric: return d.nutSpread / 2 + 14 + 26 * std::sqrt(t);
    }
    return d.nutSpread / 2;
}

double fretDistance(double scaleLength, int fret)
{
    return scaleLength * (1.0 - std::pow(1.0 - 1.0 / 17.817, fret));
}

QStringList guitarDesignNames()
{
    QStringList names;
    for (const GuitarDesign &d : shippedDesigns())
        names << d.name;
    return names;
}

GuitarDesign guitarDesign(const QString &name)
{
    for (const GuitarDesign &d : shippedDesigns())
        if (d.name == name)
            return d;
    return GuitarDesign{QString()};
}

DesignGeometry designGeometry(const GuitarDesign &d)
{
    DesignGeometry g;
    g.width = d.width;
    g.height = d.height;
    g.factor = d.factor;
    g.mirrorAdjust = d.mirrorAdjust;
    for (int f = 1; f <= d.frets; ++f)
        g.wires.push_back(whole(fretDistance(d.scaleLength, f)));

    // The string field ends at the end of the fretboard, a little beyond the last wire; the
    // picking area starts there. Its edges are the straight lines of strings 6 and 1.
    const double lastGap = fretDistance(d.scaleLength, d.frets) - fretDistance(d.scaleLength, d.frets - 1);
    const double endX = d.nutX + fretDistance(d.scaleLength, d.frets) + std::max(14.0, 0.9 * lastGap);
    auto spreadAt = [&](double x) {
        return d.nutSpread + (d.saddleSpread - d.nutSpread) * (x - d.nutX) / d.scaleLength;
    };
    const double yc = d.centreY();
    g.c[1] = d.nutX;
    g.c[2] = whole(endX);
    g.c[4] = whole(yc - d.nutSpread / 2);
    g.c[5] = whole(yc + d.nutSpread / 2);
    g.c[3] = whole(yc - spreadAt(g.c[2]) / 2);
    g.c[6] = whole(yc + spreadAt(g.c[2]) / 2);
    g.nutPosition = d.nutX;

    // Peg points: the button of a key on the bottom edge hangs below its point, one on the top
    // edge stands above it (a negative y); the point is the button's edge nearest the headstock.
    for (int i = 0; i < 6; ++i) {
        const double x = d.postX[static_cast<size_t>(i)];
        const double edge = headstockHalfWidth(d, x) + kKeyGap;
        const int side = d.keySide[static_cast<size_t>(i)];
        g.pegX[static_cast<size_t>(i)] = whole(x);
        const int y = whole(yc + side * edge);
        g.pegY[static_cast<size_t>(i)] = side > 0 ? y : -y;
        // The key's button is as long as the peg control (1.8 string spacings).
        g.keyCentreY[static_cast<size_t>(i)] = y + side * 0.9 * d.nutSpread / 5;
    }
    return g;
}

double DesignGeometry::stringY(int string, double x) const
{
    const double run = c[2] - c[1];
    const double top = c[4] + (c[3] - c[4]) / run * (x - c[1]);
    const double bottom = c[5] + (c[6] - c[5]) / run * (x - c[1]);
    return bottom - (string - 1) * (bottom - top) / 5;
}

double DesignGeometry::spread(double x) const
{
    return stringY(1, x) - stringY(6, x);
}

QByteArray descriptionText(const DesignGeometry &g)
{
    QByteArray t;
    auto line = [&t](const QByteArray &s) { t += s + "\r\n"; };
    auto entry = [&line](const QByteArray &key, int value) { line(key + '=' + QByteArray::number(value)); };
    line("[Mirror]");
    entry("Adjust", g.mirrorAdjust);
    line("");
    line("[Scale]");
    entry("Factor", g.factor);
    line("");
    line("[Pegs]");
    for (int i = 0; i < 6; ++i)
        entry(QByteArray::number(i) + 'X', g.pegX[static_cast<size_t>(i)]);
    for (int i = 0; i < 6; ++i)
        entry(QByteArray::number(i) + 'Y', g.pegY[static_cast<size_t>(i)]);
    line("");
    line("[Coords]");
    for (int k = 1; k <= 6; ++k)
        entry(QByteArray::number(k), g.c[static_cast<size_t>(k)]);
    line("");
    line("[Nut]");
    entry("Position", g.nutPosition);
    line("");
    line("[Frets]");
    entry("Number", g.numberFrets());
    for (int f = 1; f <= g.numberFrets(); ++f)
        entry(QByteArray::number(f), g.wires[static_cast<size_t>(f - 1)]);
    return t;
}
