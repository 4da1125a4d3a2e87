#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>

#include <array>
#include <cstdint>

class QImage;
class QPainter;
class clsExpertChord;

// Chord diagrams: the six-string grid with dots, as drawn on the chooser pictures, the
// stored-chord buttons and printouts.
//
// A diagram is drawn on a surface of SW x SH units (twips: 15 to a pixel) with a label band of
// height T at the top (0 for chooser pictures).
struct DiagramGeometry
{
    DiagramGeometry(double sw, double sh, double t);

    double SW, SH, T;
    double S; // string spacing: SW / 6
    double F; // fret spacing: (SH - T) / 4.1
    double R; // dot radius: S / 3

    // x of string i (0..5, string i + 1).
    double stringX(int i) const { return S / 2 + S * i; }
    // y of fret line j (0..3; 0 is the nut line).
    double fretLineY(int j) const { return T + R + F * j; }
    // Centre of the dot for fret v on a diagram whose first fret is firstFret (B + 1): between
    // two fret lines.
    double dotY(int v, int firstFret) const { return T + R + F * (v - firstFret + 0.5); }
};

// Fret range of a fingering's sounding strings: lowest fret p (128 when none), highest r (-1 when
// none), lowest fret above the capo q (128 when none), and B: the diagram starts at fret B + 1.
// B is the capo when p is the capo and r - p < 5 (or when no string sounds), else q - 1.
struct FretRangeResult
{
    int p = 128;
    int r = -1;
    int q = 128;
    int B = 0;
    int firstFret() const { return B + 1; }
};
FretRangeResult FretRange(const std::array<int, 6> &frets, int capo);
FretRangeResult FretRange(const clsExpertChord &fingering, int capo);

// Colours as the window system stores them (&H00BBGGRR).
QColor bgrColour(uint32_t bgr);
// Stored-chord bank colours 1..7 (bank 1 is also every chooser picture's background); a bank
// outside 1..7 gets bank 1's colour.
QColor BankColour(int bank);
constexpr uint32_t kGridBgr = 0x00E0E0E0;

// Drawing on a painter whose units are twips (the painter is scaled by the caller).
struct DiagramPainter
{
    // ScreenScale.Y: fonts are 21 x Y points (fret number) and 8 x Y points (label).
    double screenY = 1.0;
    // Twips to a screen pixel: lines are put on pixel centres (0: not snapped).
    double pixelTwips = 15.0;
    // Device pixels to a screen pixel: a finer target (a printed page) gets the same diagram in
    // more pixels, its lines as wide as on the screen.
    double ratio = 1.0;

    void DrawGrid(QPainter &p, const DiagramGeometry &g) const;
    void DrawDots(QPainter &p, const DiagramGeometry &g, const std::array<int, 6> &frets, int capo) const;
    void WriteChordName(QPainter &p, const QString &label) const;

    // The drawing surface inside a picture of that many pixels, in twips: a narrow mat of the
    // background colour all round keeps the outer strings' dots, the open-string rings and the
    // label clear of the picture's frame.
    static QRectF innerSurface(const QSize &pixels);

    // A whole diagram into `image` (its size in device pixels, 15 / ratio twips to each):
    // background, grid, dots and, when labelBand > 0, the label in that band, all on the inner
    // surface.
    void draw(QImage &image, const QColor &background, const std::array<int, 6> &frets, int capo, double labelBand,
              const QString &label) const;
};

// The label band of labelled pictures: 220 x ScreenScale.Y twips, rounded.
int labelBandHeight(double screenY);

// What a chord diagram shows, kept with its picture so that it can be drawn again at another
// resolution (a printed page).
struct ChordDiagram
{
    std::array<int, 6> frets{};
    int capo = 0;
    QColor background;
    double labelBand = 0; // twips; 0: no label
    QString label;
    double screenY = 1.0;

    // The diagram as a picture of `pixels` screen pixels, at `ratio` device pixels to each.
    QImage picture(const QSize &pixels, double ratio = 1.0) const;
};
