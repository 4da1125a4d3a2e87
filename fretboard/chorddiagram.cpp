/*
 * Draws chord diagrams in twips. draw() scales the painter from twips to device pixels, fits a
 * DiagramGeometry to a surface inset by a margin, then paints the grid, the dots and, when a label
 * band is given, the chord name. FretRange chooses the fret a diagram starts at. ChordDiagram
 * keeps the inputs so that picture() can repeat the drawing at any ratio.
 */
#include "chorddiagram.h"

#include "chordseeker.h"
#include "helpers.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTwipsPerPixel = 15.0;
constexpr double kTwipsPerPoint = 20.0;

// A font of that many points, at most `most` twips high (0: no limit).
QFont diagramFont(double points, bool italic, double most = 0)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStyleHint(QFont::SansSerif);
    // The painter works in twips: a point is 20 of them.
    double size = points * kTwipsPerPoint;
    // With 21 points against a fret space F of 300 twips, the cap F x 1.15 = 345 wins over 420.
    if (most > 0)
        size = std::min(size, most);
    // At least one unit, so a tiny cap never gives a font of size zero.
    f.setPixelSize(std::max(1, int(MadeInteger(size))));
    f.setItalic(italic);
    return f;
}

} // namespace

DiagramGeometry::DiagramGeometry(double sw, double sh, double t)
    : SW(sw), SH(sh), T(t), S(sw / 6), F((sh - t) / 4.1), R(sw / 6 / 3)
{}

// Worked examples: frets {-1,3,2,0,1,0} with capo 0 give p 0, r 3, q 1; p is the capo and 3 - 0 <
// 5, so B is 0 and the diagram starts at fret 1. Frets {5,7,7,6,5,5} give p 5, which is not the
// capo, so B = q - 1 = 4 and the diagram starts at fret 5.
FretRangeResult FretRange(const std::array<int, 6> &frets, int capo)
{
    FretRangeResult r;
    for (int v : frets) {
        if (v < 0)
            continue;
        r.p = std::min(r.p, v);
        r.r = std::max(r.r, v);
        if (v > capo)
            r.q = std::min(r.q, v);
    }
    if (r.r < 0 || (r.p == capo && r.r - r.p < 5))
        r.B = capo;
    else
        r.B = r.q - 1;
    return r;
}

FretRangeResult FretRange(const clsExpertChord &fingering, int capo)
{
    std::array<int, 6> frets{};
    for (int s = 1; s <= 6; ++s)
        frets[size_t(s - 1)] = fingering.FretHeld(s);
    return FretRange(frets, capo);
}

QColor bgrColour(uint32_t bgr)
{
    // Example: 0x0080FFFF gives red 0xFF, green 0xFF and blue 0x80.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

QColor BankColour(int bank)
{
    static const uint32_t colours[7] = {0x00C0C0C0, 0x00FFFF80, 0x0080FFFF, 0x0080FF80,
                                        0x00FF80FF, 0x00FFC0C0, 0x00C0C0FF};
    if (bank < 1 || bank > 7)
        bank = 1;
    return bgrColour(colours[bank - 1]);
}

int labelBandHeight(double screenY)
{
    return int(MadeInteger(220 * screenY));
}

void DiagramPainter::DrawGrid(QPainter &p, const DiagramGeometry &g) const
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(bgrColour(kGridBgr));
    p.drawRect(QRectF(0, g.T, g.SW, g.SH - g.T));
    QPen line(Qt::black);
    line.setCosmetic(true);
    // A screen pixel wide, on a screen pixel's centre: the lines stay crisp on small pictures
    // and cover the same device pixels on a finer one.
    line.setWidthF(ratio);
    p.setPen(line);
    // With pixelTwips 15, x = 100 twips gives floor(6.67) = 6 and then 6.5 x 15 = 97.5, the centre
    // of screen pixel 6.
    auto snap = [this](double v) { return pixelTwips > 0 ? (std::floor(v / pixelTwips) + 0.5) * pixelTwips : v; };
    for (int i = 0; i < 6; ++i)
        p.drawLine(QPointF(snap(g.stringX(i)), g.T), QPointF(snap(g.stringX(i)), g.SH));
    for (int j = 0; j < 4; ++j)
        p.drawLine(QPointF(g.S / 2, snap(g.fretLineY(j))), QPointF(g.SW - g.S / 2, snap(g.fretLineY(j))));
    p.restore();
}

void DiagramPainter::DrawDots(QPainter &p, const DiagramGeometry &g, const std::array<int, 6> &frets, int capo) const
{
    const FretRangeResult range = FretRange(frets, capo);
    p.save();
    // The first fret number, red and italic, at the top left of the grid; on small pictures no
    // taller than the first fret space, so that it leaves the dots readable.
    p.setFont(diagramFont(21 * screenY, true, g.F * 1.15));
    const QFontMetricsF fm(p.font());
    // A thin ring of the grid's colour keeps the number readable over the lines.
    QPainterPath number;
    number.addText(QPointF(0, g.T + fm.ascent()), p.font(), QString::number(range.firstFret()));
    QPen halo(bgrColour(kGridBgr));
    halo.setCosmetic(true);
    // The halo is two screen pixels wide and is stroked before the fill, so the red glyphs sit on
    // top of it.
    halo.setWidthF(2.0 * ratio);
    halo.setJoinStyle(Qt::RoundJoin);
    p.strokePath(number, halo);
    p.fillPath(number, Qt::red);

    QPen pen(Qt::black);
    pen.setCosmetic(true);
    pen.setWidthF(1.2 * ratio);
    p.setPen(pen);
    for (int i = 0; i < 6; ++i) {
        const int v = frets[size_t(i)];
        const double x = g.stringX(i);
        // A muted string gets a short diagonal stroke at the top of the grid, and an open string
        // at the capo gets a hollow ring there. A fretted string gets a filled dot placed relative
        // to the first fret: for v = 3 and first fret 1, the dot is at T + R + 2.5 F.
        if (v < 0) {
            p.setBrush(Qt::NoBrush);
            p.drawLine(QPointF(x - g.R, g.T), QPointF(x + g.R, g.T + 2 * g.R));
        } else if (v == capo) {
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(x, g.T + g.R), g.R, g.R);
        } else {
            p.setBrush(Qt::black);
            p.drawEllipse(QPointF(x, g.dotY(v, range.firstFret())), g.R, g.R);
        }
    }
    p.restore();
}

void DiagramPainter::WriteChordName(QPainter &p, const QString &label) const
{
    p.save();
    p.setFont(diagramFont(8 * screenY, false));
    p.setPen(Qt::black);
    const QFontMetricsF fm(p.font());
    p.drawText(QPointF(0, fm.ascent()), label);
    p.restore();
}

QRectF DiagramPainter::innerSurface(const QSize &pixels)
{
    // Whole pixels, so that the grid's lines stay on pixel centres.
    const int margin = std::max(2, int(std::lround(std::min(pixels.width(), pixels.height()) * 0.04)));
    const QRectF inner(margin, margin, pixels.width() - 2.0 * margin, pixels.height() - 2.0 * margin);
    // A picture too small to keep any inner area is drawn on its whole surface.
    if (inner.width() <= 0 || inner.height() <= 0)
        return QRectF(0, 0, pixels.width() * kTwipsPerPixel, pixels.height() * kTwipsPerPixel);
    return QRectF(inner.topLeft() * kTwipsPerPixel, inner.size() * kTwipsPerPixel);
}

void DiagramPainter::draw(QImage &image, const QColor &background, const std::array<int, 6> &frets, int capo,
                          double labelBand, const QString &label) const
{
    image.fill(background);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Scaling comes before the translation, so the offset that follows is in twips.
    p.scale(ratio / kTwipsPerPixel, ratio / kTwipsPerPixel);
    // Dividing by the ratio gives screen pixels: a 78 x 72 image at ratio 2 gets the same inner
    // surface as the 39 x 36 screen picture.
    const QRectF surface = innerSurface((QSizeF(image.size()) / ratio).toSize());
    p.translate(surface.topLeft());
    const DiagramGeometry g(surface.width(), surface.height(), labelBand);
    DrawGrid(p, g);
    DrawDots(p, g, frets, capo);
    if (labelBand > 0)
        WriteChordName(p, label);
}

QImage ChordDiagram::picture(const QSize &pixels, double ratio) const
{
    // The image holds `pixels` x `ratio` device pixels; draw() divides this by the ratio again to
    // recover the layout.
    QImage image(pixels * ratio, QImage::Format_ARGB32_Premultiplied);
    DiagramPainter painter;
    painter.screenY = screenY;
    painter.ratio = ratio;
    painter.draw(image, background, frets, capo, labelBand, label);
    return image;
}
