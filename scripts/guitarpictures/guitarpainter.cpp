/*
 * Renders one guitar picture from a GuitarDesign and its whole-number DesignGeometry, and a small
 * preview that shows a chord on it. GuitarPainter first builds three outlines (fretboard,
 * headstock, body), which the later passes clip to, fill and shade. It then paints on a
 * premultiplied ARGB image in a fixed back-to-front order: backdrop, drop shadow, body with its
 * sound hole or pickups, headstock with keys, fretboard with inlays, frets and nut, strings, and a
 * last light wash. String lines and fret wires come from the geometry's stringY and wireX, so the
 * drawn strings match the description file. paintPreview scales the finished picture and places
 * note markers from the same geometry, flipped for handedness and for the mirror view.
 */
#include "guitarpainter.h"

#include "texture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace {

using Kind = GuitarDesign::Kind;
// Used to turn atan2's radians into the degrees that QPainter::rotate takes, and to step round
// circles.
constexpr double kPi = 3.14159265358979323846;

// How one string is drawn: its thickness in pixels, whether winding grooves go over it, its base
// colour, and whether the softer nylon gradient replaces the steel one.
struct StringLook
{
    double width;
    bool wound;
    QColor colour;
    bool nylon = false;
};

// Picks the look of string 1..6 for a guitar kind. The string number minus one indexes the gauge
// tables, so callers must pass 1..6. Acoustic strings 1–4 are wound in a bronze tone and electric
// strings 1–3 in a grey one. Classical strings 1–3 are wound and silvery, and 4–6 are plain
// translucent nylon. The return after the switch runs only for a Kind outside the enum.
StringLook stringLook(Kind kind, int string)
{
    // string 1 is the lowest; gauges in pixels.
    static const double steel[6] = {5.2, 4.3, 3.5, 2.8, 2.1, 1.7};
    static const double electric[6] = {4.6, 3.8, 3.1, 2.5, 1.95, 1.6};
    static const double nylon[6] = {5.0, 4.3, 3.6, 3.9, 3.3, 2.8};
    const int i = string - 1;
    switch (kind) {
    case Kind::Acoustic: return {steel[i], string <= 4, string <= 4 ? QColor(222, 170, 104) : QColor(232, 234, 238)};
    case Kind::Electric: return {electric[i], string <= 3, string <= 3 ? QColor(196, 198, 202) : QColor(224, 226, 230)};
    case Kind::Classical:
        if (string <= 3)
            return {nylon[i], true, QColor(214, 214, 222)};
        // Only this return sets the fourth field, so only the plain classical strings get the
        // nylon gradient. The wound classical strings use the steel gradient with their own
        // colour.
        return {nylon[i], false, QColor(236, 226, 200, 235), true};
    }
    return {2, false, Qt::white};
}

// Multiplies each colour channel by f, rounds, and clamps to 0..255, keeping alpha; f above 1
// brightens. Example: a channel of 222 with f 1.12 gives 248.64, which becomes 249.
QColor scaled(const QColor &c, double f)
{
    auto v = [f](int x) { return std::clamp(static_cast<int>(std::lround(x * f)), 0, 255); };
    return QColor(v(c.red()), v(c.green()), v(c.blue()), c.alpha());
}

// One straight piece of string from a to b, lit from above.
void drawString(QPainter &p, QPointF a, QPointF b, const StringLook &look, unsigned seed)
{
    const QPointF d = b - a;
    const double length = std::hypot(d.x(), d.y());
    // Pieces shorter than half a pixel are skipped, since nothing visible would be drawn.
    if (length < 0.5)
        return;
    const double angle = std::atan2(d.y(), d.x()) * 180.0 / kPi;
    const double w = look.width;
    // save and restore bracket the translation, rotation, clip, pen and opacity changes below, so
    // the caller's painter state comes back unchanged. After translate and rotate the string is a
    // horizontal bar from (0, -w/2) to (length, w/2).
    p.save();
    p.translate(a);
    p.rotate(angle);
    // The gradient runs across the bar from its upper edge (0) to its lower edge (1). The white
    // stop is at 0.4 for steel and 0.25 for nylon, so the highlight sits above the middle, as if
    // lit from above.
    QLinearGradient g(0, -w / 2, 0, w / 2);
    const QColor c = look.colour;
    if (look.nylon) {
        g.setColorAt(0.0, scaled(c, 0.62));
        g.setColorAt(0.25, QColor(255, 252, 240, 245));
        g.setColorAt(0.5, scaled(c, 0.95));
        g.setColorAt(0.85, scaled(c, 0.7));
        g.setColorAt(1.0, scaled(c, 0.5));
    } else {
        g.setColorAt(0.0, scaled(c, 0.35));
        g.setColorAt(0.28, scaled(c, 1.12));
        g.setColorAt(0.4, QColor(255, 255, 252));
        g.setColorAt(0.55, scaled(c, 0.95));
        g.setColorAt(1.0, scaled(c, 0.3));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    const QRectF body(0, -w / 2, length, w);
    p.drawRoundedRect(body, w / 2.5, w / 2.5);
    if (look.wound) {
        // The winding: fine slanted grooves all along the string.
        p.setClipRect(body);
        const double pitch = std::max(1.25, w * 0.42);
        QPen groove(scaled(c, 0.3), std::max(0.5, pitch * 0.38));
        groove.setCapStyle(Qt::FlatCap);
        p.setPen(groove);
        p.setOpacity(look.nylon ? 0.5 : 0.55);
        const double slant = w * 0.45;
        // A phase taken from the seed and scaled by the pitch moves where the first groove starts,
        // so strings with different seeds do not show their grooves in step.
        const double phase = texture::hash(static_cast<int>(seed), 3, seed) * pitch;
        // The loop starts one slant before 0 and ends one slant past the length, so the diagonal
        // grooves also cover both ends of the bar. Each line runs from the upper edge at u to the
        // lower edge at u + slant.
        for (double u = -slant + phase; u < length + slant; u += pitch)
            p.drawLine(QPointF(u, -w / 2), QPointF(u + slant, w / 2));
        p.setOpacity(1.0);
    }
    p.restore();
}

void drawStringShadow(QPainter &p, QPointF a, QPointF b, double width, double lift)
{
    QPen pen(QColor(0, 0, 0, 70), width + 1.2, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    p.drawLine(a + QPointF(lift * 0.5, lift), b + QPointF(lift * 0.5, lift));
}

// Wraps an ellipse in a path so it can be united or subtracted to build rings, bands and clip
// regions.
QPainterPath ellipsePath(QPointF centre, double rx, double ry)
{
    QPainterPath path;
    path.addEllipse(centre, rx, ry);
    return path;
}

// A chrome or gold part: a soft radial shine.
QBrush metal(QRectF r, QColor base)
{
    // The shine's centre is 35 % across and 30 % down the rectangle, toward its upper left. Its
    // radius is 0.8 of the longer side, so the lower right falls on the darkest stops.
    QRadialGradient g(r.left() + r.width() * 0.35, r.top() + r.height() * 0.3, std::max(r.width(), r.height()) * 0.8);
    g.setColorAt(0.0, QColor(255, 255, 255));
    g.setColorAt(0.25, scaled(base, 1.15));
    g.setColorAt(0.7, scaled(base, 0.7));
    g.setColorAt(1.0, scaled(base, 0.45));
    return g;
}

// Holds references to the design and geometry. paint() calls buildPaths before any pass, and the
// passes read the board, headstock and body paths and the sound-hole fields that buildPaths sets.
class GuitarPainter
{
public:
    GuitarPainter(const GuitarDesign &d, const DesignGeometry &g)
        : d(d), g(g), image(d.width, d.height, QImage::Format_ARGB32_Premultiplied), yc(d.centreY())
    {}

    QImage paint()
    {
        // The paths must exist before the first pass uses them. The order of the passes below is
        // the stacking order: later passes cover earlier ones, so strings lie over the frets and
        // the light wash lies over everything.
        buildPaths();
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(0, 0, texture::backdrop(d.width, d.height, d.seed));
        dropShadow(p);
        paintBody(p);
        paintHeadstock(p);
        paintFretboard(p);
        paintStrings(p);
        paintLight(p);
        p.end();
        // Converting to RGB32 drops the alpha channel from the returned picture.
        return image.convertToFormat(QImage::Format_RGB32);
    }

private:
    // Fretboard edges: a little outside the outer strings.
    double margin(double x) const { return 10.5 + 3.5 * (x - g.c[1]) / d.scaleLength; }
    // The board edges follow the straight lines of strings 6 and 1, widened by margin. The margin
    // grows linearly from 10.5 pixels at the nut (x = c[1]) to 14 pixels one scale length further
    // on, so the board widens with the strings.
    double boardTop(double x) const { return g.stringY(6, x) - margin(x); }
    double boardBottom(double x) const { return g.stringY(1, x) + margin(x); }
    // The fretboard's free end is c[2], as designGeometry sets it. The sound hole, pickups and
    // board outline are all placed from this value.
    double boardEnd() const { return g.c[2]; }

    // The centre of a tuning post: at the design's post x, moved from the centre line toward the
    // key's side by the headstock half width less an inset (30 for classical, 24 otherwise).
    // Example: half width 60 on the upper side gives yc - 36.
    QPointF postCentre(int i) const
    {
        const double x = d.postX[static_cast<size_t>(i)];
        const int side = d.keySide[static_cast<size_t>(i)];
        const double inset = d.kind == Kind::Classical ? 30 : 24;
        return {x, yc + side * (headstockHalfWidth(d, x) - inset)};
    }

    // Fills board, headstock and body; for hollow bodies it also fills soundHole and
    // soundHoleRadius, which paintSoundHole reads.
    void buildPaths()
    {
        // Fretboard.
        const double x0 = g.c[1] - 3, x1 = boardEnd();
        // The board starts 3 pixels left of the nut line so that it runs under the nut. Its edges
        // are straight because boardTop and boardBottom are linear in x.
        board = QPainterPath();
        board.moveTo(x0, boardTop(x0));
        board.lineTo(x1, boardTop(x1));
        if (d.kind == Kind::Electric) {
            // On the electric the free end of the board is rounded by a curve that bulges 9 pixels
            // past c[2]; the other kinds end square.
            board.cubicTo(x1 + 9, boardTop(x1) + 10, x1 + 9, boardBottom(x1) - 10, x1, boardBottom(x1));
        } else {
            board.lineTo(x1, boardBottom(x1));
        }
        board.lineTo(x0, boardBottom(x0));
        board.closeSubpath();

        // Headstock face.
        headstock = QPainterPath();
        // The face's right edge is one pixel past the nut line, so it overlaps the board's first
        // pixels. The board is painted over it later, and no gap shows.
        const double n = g.c[1] + 1;
        auto hw = [&](double x) { return headstockHalfWidth(d, x); };
        // The electric's upper edge is a chain of curves to fixed picture coordinates, out to a
        // tip near x = 20. Its lower edge follows headstockHalfWidth in 6-pixel steps from x = 34
        // back to the nut.
        if (d.kind == Kind::Electric) {
            headstock.moveTo(n, yc - hw(n));
            headstock.cubicTo(200, yc - hw(n), 120, yc - 66, 72, yc - 78);
            headstock.cubicTo(44, yc - 85, 34, yc - 102, 20, yc - 100);
            headstock.cubicTo(6, yc - 98, 2, yc - 72, 4, yc - 40);
            headstock.lineTo(6, yc + 56);
            headstock.cubicTo(8, yc + hw(20) + 2, 18, yc + hw(30), 34, yc + hw(34));
            for (double x = 34; x <= n; x += 6)
                headstock.lineTo(x, yc + hw(x));
            // This closes exactly at n, because the 6-pixel steps rarely land on it.
            headstock.lineTo(n, yc + hw(n));
        } else {
            // The acoustic face ends at x = 26 and the classical one at x = 40. The path runs once
            // round the outline: the upper edge from the nut leftward, then the end cap, then the
            // lower edge back to the nut.
            const double end = d.kind == Kind::Classical ? 40 : 26;
            headstock.moveTo(n, yc - hw(n));
            for (double x = n; x >= end; x -= 6)
                headstock.lineTo(x, yc - hw(x));
            if (d.kind == Kind::Classical) {
                // A carved crest at the end.
                headstock.cubicTo(end - 12, yc - hw(end), end - 10, yc - 40, end - 18, yc - 30);
                // The classical crest reaches 30 pixels left of end on the centre line and is
                // symmetric about yc.
                headstock.cubicTo(end - 26, yc - 20, end - 30, yc - 8, end - 30, yc);
                headstock.cubicTo(end - 30, yc + 8, end - 26, yc + 20, end - 18, yc + 30);
                headstock.cubicTo(end - 10, yc + 40, end - 12, yc + hw(end), end, yc + hw(end));
            } else {
                // The acoustic end cap is a rounded corner and then a vertical edge 12 pixels left
                // of end, from yc - 40 to yc + 40.
                headstock.cubicTo(end - 10, yc - hw(end), end - 12, yc - hw(end) + 10, end - 12, yc - 40);
                headstock.lineTo(end - 12, yc + 40);
                headstock.cubicTo(end - 12, yc + hw(end) - 10, end - 10, yc + hw(end), end, yc + hw(end));
            }
            for (double x = end; x <= n; x += 6)
                headstock.lineTo(x, yc + hw(x));
            headstock.lineTo(n, yc + hw(n));
        }
        headstock.closeSubpath();

        // Body.
        body = QPainterPath();
        // These limits lie 80 pixels outside the picture, so the body's right side and the outline
        // strokes there stay out of view.
        const double right = d.width + 80, top = -80, bottom = d.height + 80;
        // A hollow body: the upper bout (an ellipse whose centre lies `offset` beyond the fret where
        // the neck joins it) runs out of the picture, and the sound hole sits `holeGap` beyond the
        // end of the fretboard.
        auto hollowBody = [&](int joinFret, double offset, double rx, double ry, double holeRadius, double holeGap) {
            // The centre x of the upper bout. Example: the acoustic joins at fret 14 and adds 228,
            // so with its 232-pixel radius the bout's leftmost point is 4 pixels short of fret
            // wire 14.
            const double cx = g.c[1] + fretDistance(d.scaleLength, joinFret) + offset;
            body.addEllipse(QPointF(cx, yc), rx, ry);
            QPainterPath rest;
            // The rectangle from the bout's centre to beyond the right edge fills everything
            // behind the bout, so only the ellipse's left half shapes the outline that is seen.
            rest.addRect(QRectF(cx, top, right - cx, bottom - top));
            body = body.united(rest);
            soundHoleRadius = holeRadius;
            // The hole's left edge lies holeGap beyond the end of the board: its centre is c[2] +
            // holeGap + radius. Example: acoustic, c[2] + 40 + 82.
            soundHole = QPointF(g.c[2] + holeGap + soundHoleRadius, yc);
        };
        switch (d.kind) {
        case Kind::Acoustic: hollowBody(14, 228, 232, 290, 82, 40); break;
        case Kind::Classical: hollowBody(12, 245, 246, 275, 80, 50); break;
        case Kind::Electric: {
            // The electric body meets the neck 4 pixels past fret wire 16. h is the board's lower
            // half width there plus 3, so both horns start at yc ± h, just outside the board.
            const double j = g.c[1] + fretDistance(d.scaleLength, 16) + 4;
            const double h = boardBottom(j) - yc + 3;
            // Treble horn at the top (shorter), bass horn at the bottom (longer).
            body.moveTo(j, yc - h);
            body.cubicTo(j - 10, yc - h - 25, j - 30, yc - h - 50, j - 58, yc - h - 62);
            body.cubicTo(j - 84, yc - h - 72, j - 104, yc - h - 82, j - 98, yc - h - 102);
            // The horn ends at the line y = -80 above the picture, and the outline then runs along
            // the limits outside the image.
            body.cubicTo(j - 88, yc - h - 124, j + 10, yc - h - 140, j + 60, top);
            body.lineTo(right, top);
            body.lineTo(right, bottom);
            body.lineTo(j + 20, bottom);
            body.cubicTo(j - 40, yc + h + 136, j - 150, yc + h + 116, j - 158, yc + h + 90);
            body.cubicTo(j - 164, yc + h + 70, j - 120, yc + h + 62, j - 86, yc + h + 56);
            body.cubicTo(j - 40, yc + h + 46, j - 12, yc + h + 26, j, yc + h);
            body.closeSubpath();
            break;
        }
        }
    }

    // Fills the body, headstock, board and key outlines in one dark colour on a transparent layer
    // shifted 7 right and 10 down. It blurs the layer and lays it over the backdrop at 60 %
    // opacity. This runs before any part is painted, so the parts cover the shadow where they
    // overlap.
    void dropShadow(QPainter &p)
    {
        QImage shadow(d.width, d.height, QImage::Format_ARGB32_Premultiplied);
        shadow.fill(Qt::transparent);
        {
            QPainter s(&shadow);
            s.setRenderHint(QPainter::Antialiasing);
            s.translate(7, 10);
            s.setPen(Qt::NoPen);
            s.setBrush(QColor(20, 12, 6));
            s.drawPath(body);
            s.drawPath(headstock);
            s.drawPath(board);
            for (int i = 0; i < 6; ++i)
                s.drawPath(keyPath(i));
        }
        // The inner painter s has gone out of scope before this line, so the layer is no longer
        // being painted when the blur changes it.
        texture::blur(shadow, 6);
        p.setOpacity(0.6);
        p.drawImage(0, 0, shadow);
        p.setOpacity(1.0);
    }

    // Softly rounded edge and binding of a wooden surface.
    void edgeAndBinding(QPainter &p, const QPainterPath &path, QColor binding, double bindingWidth)
    {
        // The clip keeps only the inner half of each stroke. The 40-pixel stroke darkens a
        // 20-pixel band inside the edge, and the 16-pixel stroke darkens the outer 8 pixels again,
        // which reads as a rounded edge.
        p.save();
        p.setClipPath(path);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0, 0, 0, 28), 40));
        p.drawPath(path);
        p.setPen(QPen(QColor(0, 0, 0, 40), 16));
        p.drawPath(path);
        if (bindingWidth > 0) {
            // The binding shows as a band bindingWidth wide inside the edge. A dark stroke 2
            // pixels wider on each side frames it, then comes the binding colour, then a thin dark
            // line on the very edge. A width of 0 draws no binding.
            p.setPen(QPen(QColor(20, 14, 10), 2 * bindingWidth + 4));
            p.drawPath(path);
            p.setPen(QPen(binding, 2 * bindingWidth));
            p.drawPath(path);
            p.setPen(QPen(QColor(0, 0, 0, 60), 1.0));
            p.drawPath(path);
        }
        p.restore();
    }

    void paintBody(QPainter &p)
    {
        // Spruce for the acoustic, cedar for the classical, sunburst wood for the electric. The
        // wood image covers the whole picture, and the body clip keeps only the part inside the
        // outline.
        texture::Wood wood = d.kind == Kind::Acoustic    ? texture::Wood::Spruce
                             : d.kind == Kind::Classical ? texture::Wood::Cedar
                                                         : texture::Wood::Sunburst;
        p.save();
        p.setClipPath(body);
        p.drawImage(0, 0, texture::wood(wood, d.width, d.height, d.seed + 1));
        if (d.kind == Kind::Electric) {
            // Sunburst: amber in the middle, through red to nearly black along the edge.
            const int m = 120;
            // The mask is 120 pixels larger on every side, so the blur sees the body go on past
            // the picture's edge. Where the body only leaves the frame, its colour therefore does
            // not fade to the edge tone.
            QImage mask(d.width + 2 * m, d.height + 2 * m, QImage::Format_ARGB32_Premultiplied);
            mask.fill(Qt::transparent);
            {
                QPainter mp(&mask);
                mp.setRenderHint(QPainter::Antialiasing);
                mp.translate(m, m);
                mp.fillPath(body, Qt::white);
            }
            // After the blur the mask's alpha falls smoothly from inside the body to outside it,
            // and the loop below turns that alpha into the burst.
            texture::blur(mask, 22);
            QImage burst(d.width, d.height, QImage::Format_ARGB32_Premultiplied);
            for (int y = 0; y < d.height; ++y) {
                const auto *in = reinterpret_cast<const QRgb *>(mask.constScanLine(y + m)) + m;
                auto *out = reinterpret_cast<QRgb *>(burst.scanLine(y));
                for (int x = 0; x < d.width; ++x) {
                    // depth is 0 where the blurred alpha is half or less and reaches 1 deep
                    // inside; a = (1 - depth)^1.6. Example: mask alpha 191 gives depth 0.5, a
                    // 0.33, alpha 127 and t 0.53, so the colour is about (66, 16, 4). At the
                    // outline a = 1 gives an opaque (20, 8, 4). Deep inside a = 0, the burst is
                    // transparent and the amber wood shows.
                    const double depth = std::clamp((qAlpha(in[x]) / 255.0 - 0.5) * 2.0, 0.0, 1.0);
                    const double a = std::pow(1.0 - depth, 1.6);
                    const int alpha = std::clamp(static_cast<int>(255 * std::min(1.0, a * 1.5)), 0, 255);
                    const double t = std::clamp(a * 1.6, 0.0, 1.0);
                    const int r = static_cast<int>(120 * (1 - t) + 20 * t), gg = static_cast<int>(26 * (1 - t) + 8 * t),
                              b = static_cast<int>(6 * (1 - t) + 4 * t);
                    // qRgba gives a straight colour, and burst is premultiplied, so the colour
                    // must be premultiplied before it is stored.
                    out[x] = qPremultiply(qRgba(r, gg, b, alpha));
                }
            }
            p.drawImage(0, 0, burst);
        }
        p.restore();
        // The electric gets no binding (width 0); the other kinds get a 3-pixel cream binding.
        edgeAndBinding(p, body, d.kind == Kind::Electric ? QColor(0, 0, 0, 0) : QColor(238, 226, 200),
                       d.kind == Kind::Electric ? 0 : 3);
        if (d.kind == Kind::Electric) {
            paintElectricBody(p);
        } else {
            paintSoundHole(p);
            paintBridge(p);
        }
    }

    // Draws around soundHole, in order: the pick guard (acoustic only), the rosette, the dark
    // hole, a brace seen through it, and a rim highlight. It relies on soundHole and
    // soundHoleRadius from buildPaths, and paintBody calls it only for the hollow kinds.
    void paintSoundHole(QPainter &p)
    {
        const QPointF c = soundHole;
        const double r = soundHoleRadius;
        if (d.kind == Kind::Acoustic) {
            // Pick guard on the treble side.
            QPainterPath guard;
            guard.moveTo(c.x() - 20, c.y() - r - 14);
            guard.cubicTo(c.x() + 50, c.y() - r - 30, c.x() + 170, c.y() - r - 28, c.x() + 196, c.y() - r - 96);
            guard.cubicTo(c.x() + 214, c.y() - r - 140, c.x() + 150, -30, c.x() + 40, -30);
            guard.lineTo(c.x() - 80, -30);
            guard.cubicTo(c.x() - 96, c.y() - r - 80, c.x() - 80, c.y() - r - 10, c.x() - 20, c.y() - r - 14);
            // Cutting away a circle 30 pixels larger than the hole keeps the guard clear of the
            // rosette. Its cut edge meets the outermost rosette ring, which runs from r + 30 to r
            // + 31.5.
            guard = guard.subtracted(ellipsePath(c, r + 30, r + 30));
            p.save();
            p.setClipPath(guard);
            p.drawImage(0, 0, texture::wood(texture::Wood::Tortoise, d.width, d.height, d.seed + 9));
            QLinearGradient gloss(c.x(), 0, c.x() + 200, c.y());
            gloss.setColorAt(0, QColor(255, 255, 255, 40));
            gloss.setColorAt(1, QColor(255, 255, 255, 0));
            p.fillRect(image.rect(), gloss);
            p.restore();
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(QColor(0, 0, 0, 90), 1.5));
            p.drawPath(guard);
        }
        // Rosette.
        p.setPen(Qt::NoPen);
        if (d.kind == Kind::Acoustic) {
            // Each ring is the band from r0 to r1, measured out from the hole's radius. Dark and
            // light bands alternate, and the wide light band from r + 17 to r + 25 gets the
            // herringbone below.
            const struct
            {
                double r0, r1;
                QColor c;
            } rings[] = {{r + 5, r + 8, QColor(24, 18, 14)},      {r + 8, r + 10, QColor(240, 232, 212)},
                         {r + 10, r + 12, QColor(24, 18, 14)},    {r + 15, r + 17, QColor(24, 18, 14)},
                         {r + 17, r + 25, QColor(240, 232, 212)}, {r + 25, r + 27, QColor(24, 18, 14)},
                         {r + 30, r + 31.5, QColor(24, 18, 14)}};
            for (const auto &ring : rings) {
                QPainterPath band = ellipsePath(c, ring.r1, ring.r1).subtracted(ellipsePath(c, ring.r0, ring.r0));
                p.fillPath(band, ring.c);
            }
            // Herringbone in the wide ring.
            p.save();
            p.setClipPath(ellipsePath(c, r + 25, r + 25).subtracted(ellipsePath(c, r + 17, r + 17)));
            p.setPen(QPen(QColor(30, 22, 16), 1.6));
            // There are 180 steps, 2 degrees apart. At each step two strokes start 4 pixels in and
            // out of the mid radius r + 21 and meet 1.2 pixels along the tangent, forming a
            // chevron. The clip keeps the strokes inside the wide band.
            for (int k = 0; k < 180; ++k) {
                const double a = k * 2 * kPi / 180;
                const QPointF u(std::cos(a), std::sin(a)), v(-std::sin(a), std::cos(a));
                const QPointF m = c + u * (r + 21);
                p.drawLine(m - u * 4 - v * 2, m + v * 1.2);
                p.drawLine(m + u * 4 - v * 2, m + v * 1.2);
            }
            p.restore();
        } else {
            // Mosaic rosette: rings of small coloured tiles.
            const QColor palette[] = {QColor(40, 26, 18), QColor(226, 206, 160), QColor(150, 56, 30),
                                      QColor(60, 96, 62), QColor(196, 150, 90)};
            // A dark band from r + 4 to r + 38 backs the tiles. The five tile rings start at r +
            // 8, are 5.6 pixels apart and 5 wide, so the last ends at r + 35.4, and the 0.6-pixel
            // gaps show the dark backing.
            p.fillPath(ellipsePath(c, r + 38, r + 38).subtracted(ellipsePath(c, r + 4, r + 4)), QColor(36, 24, 16));
            for (int ring = 0; ring < 5; ++ring) {
                const double r0 = r + 8 + ring * 5.6, r1 = r0 + 5.0;
                // The tile count keeps each tile about 5.2 pixels long at the inner radius, and
                // each tile fills 0.86 of its angle, leaving a gap. Example: with r = 80, ring 0
                // has r0 = 88 and floor(2π·88 / 5.2) = 106 tiles.
                const int tiles = static_cast<int>(2 * kPi * r0 / 5.2);
                for (int k = 0; k < tiles; ++k) {
                    const double a0 = k * 2 * kPi / tiles, a1 = (k + 0.86) * 2 * kPi / tiles;
                    // The palette index: odd rings run through the palette in order and even rings
                    // start two colours later. Ring 2 also moves on one colour every third tile,
                    // which breaks the repetition. Since k is never negative, the index stays in
                    // 0..4.
                    const int motif = (k + (ring % 2 ? 0 : 2) + (ring == 2 ? k / 3 : 0)) % 5;
                    QPainterPath tile;
                    tile.moveTo(c + QPointF(std::cos(a0), std::sin(a0)) * r0);
                    tile.lineTo(c + QPointF(std::cos(a0), std::sin(a0)) * r1);
                    tile.lineTo(c + QPointF(std::cos(a1), std::sin(a1)) * r1);
                    tile.lineTo(c + QPointF(std::cos(a1), std::sin(a1)) * r0);
                    tile.closeSubpath();
                    p.fillPath(tile, palette[motif]);
                }
            }
            p.fillPath(ellipsePath(c, r + 41, r + 41).subtracted(ellipsePath(c, r + 39, r + 39)), QColor(36, 24, 16));
        }
        // The hole: dark inside, the far rim catching a little light, a shadow under the near rim.
        QRadialGradient inside(c + QPointF(r * 0.25, r * 0.3), r * 1.2);
        // The gradient's centre is moved right and down from the hole's centre, so its darkest
        // outer stop falls toward the upper left, under the near rim.
        inside.setColorAt(0.0, QColor(44, 30, 20));
        inside.setColorAt(0.6, QColor(22, 14, 10));
        inside.setColorAt(1.0, QColor(6, 4, 3));
        p.setBrush(inside);
        p.setPen(Qt::NoPen);
        p.drawEllipse(c, r, r);
        // A brace seen through the hole.
        p.save();
        p.setClipPath(ellipsePath(c, r, r));
        // The brace is a soft vertical strip 0.4 r to 0.7 r right of the centre, opaque only in
        // its middle and clipped to the hole.
        QLinearGradient brace(c.x() + r * 0.45, 0, c.x() + r * 0.62, 0);
        brace.setColorAt(0, QColor(60, 42, 28, 0));
        brace.setColorAt(0.5, QColor(88, 62, 40, 150));
        brace.setColorAt(1, QColor(60, 42, 28, 0));
        p.fillRect(QRectF(c.x() + r * 0.4, c.y() - r, r * 0.3, 2 * r), brace);
        p.restore();
        p.setPen(QPen(QColor(255, 240, 220, 60), 1.5));
        p.setBrush(Qt::NoBrush);
        // Qt gives arc angles in sixteenths of a degree: this highlight spans 120 degrees from
        // -40, along the right-hand rim.
        p.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), -40 * 16, 120 * 16);
    }

    // The bridge plate is centred on saddleX and spans yc ± half. The acoustic plate has rounded
    // ends; otherwise it is a rounded block united with a taller, narrower piece. The plate gets a
    // shadow, rosewood, a side-to-side relief shade and an outline. Then come the bone saddle and,
    // on the classical, a tie-block strip.
    void paintBridge(QPainter &p)
    {
        const double s = d.saddleX();
        const double half = d.kind == Kind::Classical ? 120 : 116;
        QPainterPath bridge;
        if (d.kind == Kind::Acoustic) {
            bridge.moveTo(s - 36, yc - half + 20);
            bridge.cubicTo(s - 36, yc - half, s - 22, yc - half - 6, s - 10, yc - half - 4);
            bridge.lineTo(s + 40, yc - half - 4);
            bridge.cubicTo(s + 52, yc - half - 4, s + 54, yc - half + 8, s + 54, yc - half + 24);
            bridge.lineTo(s + 54, yc + half - 24);
            bridge.cubicTo(s + 54, yc + half - 8, s + 52, yc + half + 4, s + 40, yc + half + 4);
            bridge.lineTo(s - 10, yc + half + 4);
            bridge.cubicTo(s - 22, yc + half + 6, s - 36, yc + half, s - 36, yc + half - 20);
            bridge.closeSubpath();
        } else {
            bridge.addRoundedRect(QRectF(s - 26, yc - half, 78, 2 * half), 10, 10);
            // Wings.
            QPainterPath wings;
            wings.addRoundedRect(QRectF(s - 16, yc - half - 18, 56, 2 * half + 36), 20, 30);
            bridge = bridge.united(wings);
        }
        // Shadow and wood.
        p.save();
        // The shadow is the outline filled with translucent black, 3 right and 5 down, before the
        // wood is painted over most of it.
        p.translate(3, 5);
        p.fillPath(bridge, QColor(0, 0, 0, 70));
        p.restore();
        p.save();
        p.setClipPath(bridge);
        p.drawImage(0, 0,
                    texture::wood(d.kind == Kind::Acoustic ? texture::Wood::Rosewood : texture::Wood::Rosewood, d.width,
                                  d.height, d.seed + 5));
        QLinearGradient relief(s - 36, 0, s + 54, 0);
        relief.setColorAt(0, QColor(255, 255, 255, 30));
        relief.setColorAt(0.4, QColor(0, 0, 0, 0));
        relief.setColorAt(1, QColor(0, 0, 0, 70));
        p.fillRect(image.rect(), relief);
        p.restore();
        p.setPen(QPen(QColor(0, 0, 0, 110), 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(bridge);
        // Saddle (bone).
        const double top = g.stringY(6, s) - 14, bottom = g.stringY(1, s) + 14;
        // The saddle reaches 14 pixels beyond the outer strings at the saddle x and is 6 pixels
        // wide, centred on it.
        QLinearGradient bone(s - 3, 0, s + 3, 0);
        bone.setColorAt(0, QColor(200, 190, 170));
        bone.setColorAt(0.4, QColor(250, 246, 236));
        bone.setColorAt(1, QColor(190, 178, 156));
        p.setPen(QPen(QColor(90, 80, 60, 120), 0.8));
        p.setBrush(bone);
        p.drawRoundedRect(QRectF(s - 3, top, 6, bottom - top), 2.5, 2.5);
        if (d.kind == Kind::Classical) {
            // Tie block: a strip of bone inlay.
            p.setBrush(QColor(226, 214, 190));
            p.drawRect(QRectF(s + 40, yc - half + 4, 4, 2 * half - 8));
        }
    }

    // Draws on the electric body: the pick guard with its pearloid top, three pickups with pole
    // pieces, the bridge plate with saddles, and the guard's screws. The strings are painted over
    // all of them later.
    void paintElectricBody(QPainter &p)
    {
        // This is fret wire 16's x without the 4-pixel offset used for the body join in
        // buildPaths.
        const double j = g.c[1] + fretDistance(d.scaleLength, 16);
        // Pick guard (three-ply: white, black line, white) around the pickups.
        QPainterPath guard;
        // The guard's left edge starts 6 pixels outside the board at fret 16. Its right end runs
        // 40 pixels past the picture, so only its left outline shows.
        const double gTop = yc - 150, gBottom = yc + 166;
        guard.moveTo(j + 6, boardTop(j) - 6);
        guard.cubicTo(j + 40, gTop + 20, j + 120, gTop, j + 220, gTop + 4);
        guard.cubicTo(j + 320, gTop + 8, j + 400, gTop + 30, j + 470, gTop + 70);
        guard.lineTo(d.width + 40, gTop + 80);
        guard.lineTo(d.width + 40, gBottom);
        guard.cubicTo(j + 420, gBottom + 20, j + 260, gBottom + 10, j + 170, gBottom - 6);
        guard.cubicTo(j + 80, gBottom - 20, j + 30, yc + 120, j + 6, boardBottom(j) + 6);
        guard.closeSubpath();
        p.save();
        p.translate(2, 4);
        p.fillPath(guard, QColor(0, 0, 0, 90));
        p.restore();
        p.fillPath(guard, QColor(30, 30, 30));
        QPainterPath inner = guard;
        {
            // Pearloid top layer, one pixel inside the black line.
            QPainterPathStroker st;
            // A stroke is centred on the outline, so subtracting a 5-pixel stroke takes 2.5 pixels
            // off the inside. The black fill painted before shows there as the line.
            st.setWidth(5);
            inner = guard.subtracted(st.createStroke(guard));
        }
        p.save();
        p.setClipPath(inner);
        // Every pixel is computed from two fractal noise layers, although only the part inside the
        // clip shows. v sets the brightness around 232, and w moves red up and blue down together.
        QImage pearl(d.width, d.height, QImage::Format_RGB32);
        for (int y = 0; y < d.height; ++y) {
            auto *row = reinterpret_cast<QRgb *>(pearl.scanLine(y));
            for (int x = 0; x < d.width; ++x) {
                const double v = texture::fractal(x * 0.02, y * 0.035, d.seed + 40, 4);
                const double w = texture::fractal(x * 0.05, y * 0.02, d.seed + 41, 2);
                const int base = static_cast<int>(232 + 14 * v);
                row[x] = qRgb(std::min(255, base + static_cast<int>(8 * w)), std::min(255, base + 2),
                              std::min(255, base - 4 + static_cast<int>(10 * (1 - w))));
            }
        }
        p.drawImage(0, 0, pearl);
        p.restore();
        // Three single-coil pickups.
        const double positions[] = {g.c[2] + 48.0, g.c[2] + 150.0, d.saddleX() - 56};
        for (int k = 0; k < 3; ++k) {
            const double x = positions[k];
            const double top = g.stringY(6, x) - 22, bottom = g.stringY(1, x) + 22;
            p.save();
            p.translate(x, (top + bottom) / 2);
            // Only the bridge pickup is turned, by 8 degrees about its centre. Its poles are
            // placed to match it below.
            if (k == 2)
                p.rotate(-8);
            const double hh = (bottom - top) / 2;
            const QRectF cover(-14, -hh, 28, 2 * hh);
            p.fillRect(cover.translated(2, 3), QColor(0, 0, 0, 80));
            QLinearGradient plastic(-14, 0, 14, 0);
            plastic.setColorAt(0, QColor(214, 206, 186));
            plastic.setColorAt(0.35, QColor(250, 246, 234));
            plastic.setColorAt(1, QColor(196, 186, 164));
            p.setPen(QPen(QColor(120, 110, 90), 0.8));
            p.setBrush(plastic);
            p.drawRoundedRect(cover, 13, 13);
            p.restore();
            for (int s = 1; s <= 6; ++s) {
                const double pyPole = g.stringY(s, x);
                // The poles are drawn unturned and sit on each string's line. On the turned pickup
                // each pole moves sideways by its distance from yc times tan 8°, about 0.14 pixel
                // per pixel, so it stays close to the turned cover's centre line.
                const double px = x + (k == 2 ? (pyPole - yc) * std::tan(8 * kPi / 180) : 0);
                const QRectF pole(px - 3.6, pyPole - 3.6, 7.2, 7.2);
                p.setPen(QPen(QColor(60, 60, 60), 0.6));
                p.setBrush(metal(pole, QColor(190, 192, 196)));
                p.drawEllipse(pole);
            }
        }
        // Bridge: a chrome plate with six saddles.
        const double s = d.saddleX();
        // The plate runs from 20 pixels before the saddle line to 100 past it, and 24 pixels past
        // the outer strings. Each saddle starts a little further right for lower string numbers:
        // string 1 at s - 2, string 6 at s - 6. The dark head drawn at s + 60 is where
        // paintStrings ends the electric strings.
        const QRectF plate(s - 20, g.stringY(6, s) - 24, 120, g.spread(s) + 48);
        p.fillRect(plate.translated(3, 4), QColor(0, 0, 0, 80));
        QLinearGradient chrome(0, plate.top(), 0, plate.bottom());
        chrome.setColorAt(0, QColor(240, 242, 246));
        chrome.setColorAt(0.3, QColor(170, 174, 180));
        chrome.setColorAt(0.55, QColor(236, 238, 242));
        chrome.setColorAt(1, QColor(120, 124, 130));
        p.setPen(QPen(QColor(70, 70, 76), 1));
        p.setBrush(chrome);
        p.drawRoundedRect(plate, 4, 4);
        for (int str = 1; str <= 6; ++str) {
            const double y = g.stringY(str, s);
            const double x0 = s - 6 + (6 - str) * 0.8;
            const QRectF saddle(x0, y - 7, 34, 14);
            p.setPen(QPen(QColor(60, 60, 66), 0.8));
            p.setBrush(metal(saddle, QColor(200, 202, 208)));
            p.drawRoundedRect(saddle, 3, 3);
            p.setBrush(QColor(40, 40, 44));
            p.drawEllipse(QPointF(s + 60, y), 3.2, 3.2);
        }
        // Screws of the pick guard.
        const QPointF screws[] = {{j + 40, yc - 112}, {j + 230, gTop + 16},   {j + 440, gTop + 62},
                                  {j + 40, yc + 126}, {j + 230, gBottom - 4}, {j + 440, gBottom + 8}};
        // Six screws near the guard's outline, each a metal disc with a slanted slot.
        for (QPointF c : screws) {
            const QRectF r(c.x() - 4, c.y() - 4, 8, 8);
            p.setPen(QPen(QColor(80, 80, 80), 0.6));
            p.setBrush(metal(r, QColor(200, 200, 204)));
            p.drawEllipse(r);
            p.setPen(QPen(QColor(60, 60, 60), 1));
            p.drawLine(c + QPointF(-2.6, -1), c + QPointF(2.6, 1));
        }
    }

    // The outline of key i: the button ellipse plus a 6-pixel shaft from the headstock edge to the
    // button's centre. dropShadow uses it, and the sizes match paintKey. simplified() merges the
    // overlapping shapes; without it the path's default odd-even fill would leave their overlap
    // empty.
    QPainterPath keyPath(int i) const
    {
        const double x = d.postX[static_cast<size_t>(i)];
        const double cy = g.keyCentreY[static_cast<size_t>(i)];
        QPainterPath key;
        const double rx = d.kind == Kind::Electric ? 9 : 11;
        const double ry = d.kind == Kind::Electric ? 14 : 17;
        key.addEllipse(QPointF(x, cy), rx, ry);
        const int side = d.keySide[static_cast<size_t>(i)];
        const double edge = yc + side * headstockHalfWidth(d, x);
        key.addRect(QRectF(x - 3, std::min(edge, cy), 6, std::abs(cy - edge)));
        return key.simplified();
    }

    void paintHeadstock(QPainter &p)
    {
        // Ebony face for the acoustic, rosewood for the classical, maple for the electric.
        const texture::Wood face = d.kind == Kind::Acoustic    ? texture::Wood::Ebony
                                   : d.kind == Kind::Classical ? texture::Wood::Rosewood
                                                               : texture::Wood::Maple;
        // Keys first: their shafts go under the headstock's edge.
        for (int i = 0; i < 6; ++i)
            paintKey(p, i);
        p.save();
        p.setClipPath(headstock);
        p.drawImage(0, 0, texture::wood(face, d.width, d.height, d.seed + 3));
        p.restore();
        // Only the acoustic face gets a binding, 2 pixels wide; the others get only the
        // rounded-edge shading.
        edgeAndBinding(p, headstock, QColor(238, 226, 200), d.kind == Kind::Acoustic ? 2 : 0);
        if (d.kind == Kind::Electric) {
            // Clear lacquer shine on the maple.
            QLinearGradient shine(0, yc - 90, 0, yc + 90);
            shine.setColorAt(0, QColor(255, 240, 200, 0));
            shine.setColorAt(0.35, QColor(255, 250, 230, 50));
            shine.setColorAt(0.5, QColor(255, 240, 200, 0));
            p.save();
            p.setClipPath(headstock);
            p.fillRect(image.rect(), shine);
            p.restore();
        }
        if (d.kind == Kind::Classical) {
            // Two slots with the rollers across them.
            for (int side : {-1, 1}) {
                // On the classical, two slots 176 pixels long at fixed x from 64, centred 30 above
                // and below yc. Each slot's lighter band lies nearer its upper or lower side,
                // depending on the slot.
                const double sy = yc + side * 30;
                const QRectF slot(64, sy - 12, 176, 24);
                QLinearGradient deep(0, slot.top(), 0, slot.bottom());
                deep.setColorAt(0, QColor(8, 5, 4));
                deep.setColorAt(side < 0 ? 0.3 : 0.7, QColor(40, 26, 18));
                deep.setColorAt(1, QColor(8, 5, 4));
                p.setPen(QPen(QColor(0, 0, 0, 160), 1));
                p.setBrush(deep);
                p.drawRoundedRect(slot, 12, 12);
            }
        }
        // The posts go last, so they lie over the face, the slots and the key shafts.
        for (int i = 0; i < 6; ++i)
            paintPost(p, i);
    }

    // Draws key i in layers. First a metal shaft from the headstock edge to the button's centre,
    // and on non-classical kinds a gear housing just outside the edge. Then the button: ivory on
    // the classical, metal otherwise, with the same size as in keyPath so the shadow fits.
    void paintKey(QPainter &p, int i)
    {
        const double x = d.postX[static_cast<size_t>(i)];
        const double cy = g.keyCentreY[static_cast<size_t>(i)];
        const int side = d.keySide[static_cast<size_t>(i)];
        const double edge = yc + side * headstockHalfWidth(d, x);
        const QColor metalColour = d.kind == Kind::Classical ? QColor(214, 170, 80) : QColor(200, 202, 208);
        // Shaft.
        const QRectF shaft(x - 3, std::min(edge, cy), 6, std::abs(cy - edge));
        QLinearGradient rod(x - 3, 0, x + 3, 0);
        rod.setColorAt(0, scaled(metalColour, 0.5));
        rod.setColorAt(0.4, QColor(255, 255, 250));
        rod.setColorAt(1, scaled(metalColour, 0.45));
        p.setPen(Qt::NoPen);
        p.setBrush(rod);
        p.drawRect(shaft);
        if (d.kind != Kind::Classical) {
            // Gear housing beside the headstock.
            const QRectF housing(x - 10, edge + (side > 0 ? -2 : -8), 20, 10);
            p.setBrush(metal(housing, metalColour));
            p.drawRoundedRect(housing, 3, 3);
        }
        // Button.
        const double rx = d.kind == Kind::Electric ? 9 : 11;
        const double ry = d.kind == Kind::Electric ? 14 : 17;
        const QRectF button(x - rx, cy - ry, 2 * rx, 2 * ry);
        if (d.kind == Kind::Classical) {
            QRadialGradient ivory(button.center() - QPointF(rx * 0.3, ry * 0.3), ry * 1.3);
            ivory.setColorAt(0, QColor(255, 252, 244));
            ivory.setColorAt(0.6, QColor(232, 220, 196));
            ivory.setColorAt(1, QColor(170, 156, 130));
            p.setBrush(ivory);
        } else {
            p.setBrush(metal(button, metalColour));
        }
        p.setPen(QPen(QColor(40, 40, 40, 160), 0.8));
        p.drawEllipse(button);
        // The ridge across the button.
        p.setPen(QPen(QColor(255, 255, 255, 90), 1.2));
        p.drawLine(QPointF(x - rx * 0.6, cy), QPointF(x + rx * 0.6, cy));
    }

    // Classical: a bone roller at the post x across the slot at yc ± 30, with four short pieces of
    // the string across it. Other kinds: a metal bushing, three coils in the string's colour, and
    // the post with a dark slot.
    void paintPost(QPainter &p, int i)
    {
        const QPointF c = postCentre(i);
        const StringLook look = stringLook(d.kind, i + 1);
        if (d.kind == Kind::Classical) {
            // Roller across the slot, the string wound on it.
            const double sy = yc + d.keySide[static_cast<size_t>(i)] * 30;
            const QRectF roller(c.x() - 7, sy - 12, 14, 24);
            QLinearGradient bone(roller.left(), 0, roller.right(), 0);
            bone.setColorAt(0, QColor(170, 160, 140));
            bone.setColorAt(0.4, QColor(250, 246, 236));
            bone.setColorAt(1, QColor(160, 150, 130));
            p.setPen(Qt::NoPen);
            p.setBrush(bone);
            p.drawRect(roller);
            for (int k = 0; k < 4; ++k) {
                const double y = sy - 8 + k * 5.2;
                drawString(p, QPointF(c.x() - 7, y), QPointF(c.x() + 7, y + 1.5), look,
                           d.seed + static_cast<unsigned>(k));
            }
            return;
        }
        const QRectF bushing(c.x() - 10, c.y() - 10, 20, 20);
        p.setPen(QPen(QColor(40, 40, 40), 0.8));
        p.setBrush(metal(bushing, QColor(196, 198, 204)));
        p.drawEllipse(bushing);
        // The string's coils around the post.
        p.setBrush(Qt::NoBrush);
        for (int k = 0; k < 3; ++k) {
            // The coils shrink from radius 6.5 by 0.5 each and get lighter: 0.85, 0.95, then 1.05
            // times the string's colour.
            p.setPen(QPen(scaled(look.colour, 0.85 + 0.1 * k), std::max(1.0, look.width * 0.8)));
            p.drawEllipse(c, 6.5 - k * 0.5, 6.5 - k * 0.5);
        }
        const QRectF post(c.x() - 4.2, c.y() - 4.2, 8.4, 8.4);
        p.setPen(QPen(QColor(50, 50, 50), 0.6));
        p.setBrush(metal(post, QColor(210, 212, 218)));
        p.drawEllipse(post);
        p.setBrush(QColor(40, 40, 40));
        p.drawRect(QRectF(c.x() - 3.2, c.y() - 0.7, 6.4, 1.4));
    }

    // Fills the neck sides, lays the wood on the board with a shade that makes it look rounded,
    // adds binding on the acoustic, then the inlays, frets and nut.
    void paintFretboard(QPainter &p)
    {
        // Neck sides just outside the fretboard.
        QPainterPathStroker st;
        st.setWidth(d.kind == Kind::Electric ? 3 : 5);
        // The neck is the board grown by half the stroke width on every side, less any body area
        // that is not board. The neck sides therefore show beside the board only where it is not
        // over the body.
        QPainterPath neck = board.united(st.createStroke(board));
        neck = neck.subtracted(body.subtracted(board));
        p.fillPath(neck, d.kind == Kind::Electric ? QColor(196, 150, 96) : QColor(92, 44, 26));

        const texture::Wood wood = d.kind == Kind::Electric ? texture::Wood::Maple : texture::Wood::Rosewood;
        p.save();
        p.setClipPath(board);
        p.drawImage(0, 0, texture::wood(wood, d.width, d.height, d.seed + 2));
        // A slightly rounded board: brighter along the middle.
        QLinearGradient round(0, g.c[4] - 12, 0, g.c[5] + 12);
        // The gradient runs vertically from 12 above c[4] to 12 below c[5]. Beyond that span the
        // end stops continue, so the strips along the board's edges get the darkest tones.
        round.setColorAt(0, QColor(0, 0, 0, 90));
        round.setColorAt(0.3, QColor(255, 255, 255, 12));
        round.setColorAt(0.5, QColor(255, 255, 255, 22));
        round.setColorAt(0.75, QColor(0, 0, 0, 10));
        round.setColorAt(1, QColor(0, 0, 0, 110));
        p.fillRect(QRectF(0, 0, d.width, d.height), round);
        p.restore();
        if (d.kind == Kind::Acoustic) {
            // Binding along both edges.
            p.setPen(QPen(QColor(238, 226, 200), 2.5));
            p.drawLine(QPointF(g.c[1], boardTop(g.c[1]) + 1), QPointF(boardEnd(), boardTop(boardEnd()) + 1));
            p.drawLine(QPointF(g.c[1], boardBottom(g.c[1]) - 1), QPointF(boardEnd(), boardBottom(boardEnd()) - 1));
        }
        // Inlays go before the frets so the wires lie over them, and the nut goes last, over the
        // board's start.
        paintInlays(p);
        paintFrets(p);
        paintNut(p);
    }

    void paintInlays(QPainter &p)
    {
        // The fret numbers ascend, so the loop stops at the first marker past the last fret.
        static const int dots[] = {3, 5, 7, 9, 12, 15, 17, 19, 21, 24};
        for (int f : dots) {
            if (f > g.numberFrets())
                break;
            // Each dot sits midway between wires f - 1 and f. Frets 12 and 24 get two dots, 30 %
            // of the string spread above and below yc.
            const double x = (g.wireX(f - 1) + g.wireX(f)) / 2.0;
            const double gap = g.wireX(f) - g.wireX(f - 1);
            // The radius is at most 8 (5 on the classical) and at most 26 % of the fret's width,
            // so dots fit the narrow high frets. Example: a 20-pixel fret gives 5.2.
            const double r = std::min(d.kind == Kind::Classical ? 5.0 : 8.0, gap * 0.26);
            std::vector<double> ys;
            if (f % 12 == 0) {
                ys = {yc - g.spread(x) * 0.3, yc + g.spread(x) * 0.3};
            } else {
                ys = {yc};
            }
            for (double y : ys) {
                const QRectF dot(x - r, y - r, 2 * r, 2 * r);
                if (d.kind == Kind::Electric) {
                    QRadialGradient black(dot.center() - QPointF(r * 0.3, r * 0.3), r);
                    black.setColorAt(0, QColor(70, 60, 50));
                    black.setColorAt(1, QColor(16, 12, 10));
                    p.setBrush(black);
                    p.setPen(QPen(QColor(90, 60, 30, 120), 0.8));
                } else {
                    // Mother of pearl: white with a faint play of colour.
                    const double tint = texture::hash(f, static_cast<int>(y), d.seed);
                    // tint comes from the fret number and the dot's y, so the two dots at fret 12
                    // can differ. It moves the middle stop's red up and blue down together.
                    QRadialGradient pearl(dot.center() - QPointF(r * 0.35, r * 0.35), r * 1.4);
                    pearl.setColorAt(0, QColor(255, 255, 255));
                    pearl.setColorAt(0.45,
                                     QColor(static_cast<int>(226 + 20 * tint), 236, static_cast<int>(246 - 20 * tint)));
                    pearl.setColorAt(1, QColor(176, 190, 196));
                    p.setBrush(pearl);
                    p.setPen(QPen(QColor(30, 20, 14, 140), 0.8));
                }
                p.drawEllipse(dot);
            }
        }
    }

    void paintFrets(QPainter &p)
    {
        // Wire widths: 4.8 pixels on the electric, 3.8 on the classical, 4.2 on the acoustic.
        const double w = d.kind == Kind::Electric ? 4.8 : d.kind == Kind::Classical ? 3.8 : 4.2;
        for (int f = 1; f <= g.numberFrets(); ++f) {
            const double x = g.wireX(f);
            // Each wire spans the board edges at its own x, less half a pixel. The shade on its
            // right side falls on the board toward the body.
            const double top = boardTop(x) + 0.5, bottom = boardBottom(x) - 0.5;
            // Shadow on the board to the right of the wire.
            QLinearGradient shade(x + w / 2, 0, x + w / 2 + 5, 0);
            shade.setColorAt(0, QColor(0, 0, 0, 110));
            shade.setColorAt(1, QColor(0, 0, 0, 0));
            p.fillRect(QRectF(x + w / 2, top + 1, 5, bottom - top - 1), shade);
            QLinearGradient wire(x - w / 2, 0, x + w / 2, 0);
            wire.setColorAt(0.0, QColor(92, 92, 90));
            wire.setColorAt(0.22, QColor(206, 206, 202));
            wire.setColorAt(0.38, QColor(255, 255, 252));
            wire.setColorAt(0.6, QColor(178, 178, 174));
            wire.setColorAt(1.0, QColor(70, 70, 68));
            p.setPen(Qt::NoPen);
            p.setBrush(wire);
            p.drawRoundedRect(QRectF(x - w / 2, top, w, bottom - top), w / 2, w / 2);
        }
    }

    // The nut is 11 pixels wide and ends one pixel past c[1]. It reaches 1.5 pixels past the board
    // edges, with a shadow 3 right and 2 down.
    void paintNut(QPainter &p)
    {
        const double x = g.c[1];
        const double top = boardTop(x) - 1.5, bottom = boardBottom(x) + 1.5;
        const QRectF nut(x - 10, top, 11, bottom - top);
        p.fillRect(nut.translated(3, 2), QColor(0, 0, 0, 90));
        QLinearGradient bone(nut.left(), 0, nut.right(), 0);
        const bool black = false;
        bone.setColorAt(0, black ? QColor(20, 20, 20) : QColor(214, 204, 182));
        bone.setColorAt(0.35, QColor(252, 248, 238));
        bone.setColorAt(1, QColor(196, 186, 164));
        p.setPen(QPen(QColor(110, 100, 80), 0.8));
        p.setBrush(bone);
        p.drawRoundedRect(nut, 2, 2);
    }

    // Draws each string in three straight pieces. The first runs from its post or roller to 10
    // pixels left of c[1], across the nut. The second runs from there to the saddle, and the third
    // from the saddle to its end: pin, tie block or bridge screw. All points on the string field
    // come from stringY, so the playing part lies on the line the description file gives.
    void paintStrings(QPainter &p)
    {
        const double nutX = g.c[1] - 10;
        for (int s = 1; s <= 6; ++s) {
            const StringLook look = stringLook(d.kind, s);
            const int i = s - 1;
            const QPointF atNut(nutX, g.stringY(s, nutX));
            // Headstock run: from the nut to the post or roller.
            QPointF post = postCentre(i);
            if (d.kind == Kind::Classical) {
                // Classical strings run into the slot at yc ± 30, 4 pixels right of the roller's
                // centre. On other kinds the end moves 5 pixels toward the centre line, so the
                // string meets the post on its near side.
                post = QPointF(post.x() + 4, yc + d.keySide[static_cast<size_t>(i)] * 30);
            } else {
                post += QPointF(0, -d.keySide[static_cast<size_t>(i)] * 5.0);
            }
            // Far end: pin, tie block or bridge.
            const double s0 = d.saddleX();
            // A string ends 26 pixels past the saddle at the acoustic's pin, 44 at the classical's
            // tie block, and 60 at the electric's screw heads.
            double endX = s0 + 26;
            if (d.kind == Kind::Classical)
                endX = s0 + 44;
            if (d.kind == Kind::Electric)
                endX = s0 + 60;
            const QPointF saddle(s0, g.stringY(s, s0));
            const QPointF end(endX, g.stringY(s, endX));
            const QPointF start(g.c[1] - 10, g.stringY(s, g.c[1] - 10));
            drawStringShadow(p, post, atNut, look.width, 2.5);
            // The shadow of the playing part starts 2 pixels past c[1] and lifts 4.5 pixels,
            // higher than the headstock run's 2.5, so the strings look further from the board
            // there.
            drawStringShadow(p, QPointF(g.c[1] + 2, g.stringY(s, g.c[1] + 2)), saddle, look.width, 4.5);
            // The three pieces of a string share one seed, so they get the same groove phase.
            drawString(p, post, atNut, look, d.seed + static_cast<unsigned>(s));
            drawString(p, start, saddle, look, d.seed + static_cast<unsigned>(s));
            drawString(p, saddle, end, look, d.seed + static_cast<unsigned>(s));
            if (d.kind == Kind::Acoustic) {
                // Bridge pin.
                const QRectF pin(endX - 6, end.y() - 6, 12, 12);
                QRadialGradient ivory(pin.center() - QPointF(2, 2), 8);
                ivory.setColorAt(0, QColor(255, 252, 244));
                ivory.setColorAt(0.7, QColor(226, 214, 190));
                ivory.setColorAt(1, QColor(150, 136, 110));
                p.setPen(QPen(QColor(40, 30, 20, 160), 0.8));
                p.setBrush(ivory);
                p.drawEllipse(pin);
                p.setBrush(QColor(70, 60, 50));
                p.setPen(Qt::NoPen);
                p.drawEllipse(pin.center(), 2.2, 2.2);
            } else if (d.kind == Kind::Classical) {
                // The string loops round itself behind the tie block.
                p.setBrush(Qt::NoBrush);
                p.setPen(QPen(look.colour.darker(130), look.width * 0.8));
                p.drawEllipse(QPointF(endX + 6, end.y()), 6, look.width * 0.9 + 1);
            }
        }
    }

    // A diagonal wash from warm at the upper left to cool at the lower right, then a vignette. The
    // vignette stays clear out to 70 % of its radius of 0.62 times the width. Example: width 1600,
    // clear for 694 pixels from the centre.
    void paintLight(QPainter &p)
    {
        // Warm light from the upper left.
        QLinearGradient light(0, 0, d.width, d.height);
        light.setColorAt(0, QColor(255, 246, 226, 26));
        light.setColorAt(0.5, QColor(255, 255, 255, 0));
        light.setColorAt(1, QColor(0, 0, 20, 30));
        p.fillRect(image.rect(), light);
        QRadialGradient vignette(QPointF(d.width * 0.5, yc), d.width * 0.62);
        vignette.setColorAt(0.7, QColor(0, 0, 0, 0));
        vignette.setColorAt(1.0, QColor(0, 0, 0, 40));
        p.fillRect(image.rect(), vignette);
    }

    // References: the design and geometry given to the constructor must outlive the painter.
    // paintGuitar keeps them alive for its one paint() call.
    const GuitarDesign &d;
    const DesignGeometry &g;
    QImage image;
    double yc;
    QPainterPath board, headstock, body;
    QPointF soundHole;
    double soundHoleRadius = 0;
};

} // namespace

// Builds a painter for this call only and returns its finished picture.
QImage paintGuitar(const GuitarDesign &design, const DesignGeometry &geometry)
{
    return GuitarPainter(design, geometry).paint();
}

// Scales the picture to 312 pixels wide in a 320 by 120 frame and centres it vertically. The rest
// is filled with the colour of the picture's pixel (4, 4), so the picture must be at least 5 by 5.
// Example: 1600 by 440 gives scale 0.195, height 85.8 and top 17.1. orientation and mirror are
// scale factors about the target's centre, so -1 flips the view.
QImage paintPreview(const QImage &guitar, const DesignGeometry &g, int orientation, int mirror)
{
    const int width = 320, height = 120;
    QImage preview(width, height, QImage::Format_RGB32);
    preview.fill(guitar.pixel(4, 4));
    QPainter p(&preview);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const double scale = double(width - 8) / guitar.width();
    const QRectF target(4, (height - guitar.height() * scale) / 2, guitar.width() * scale, guitar.height() * scale);
    // Turn the picture for the view: horizontally for a left-handed player, vertically in the mirror.
    p.save();
    p.translate(target.center());
    p.scale(orientation, mirror);
    p.translate(-target.center());
    p.drawImage(target, guitar);
    // C major: string 2 fret 3, string 3 fret 2, string 5 fret 1, in the chord-tone colours.
    const struct
    {
        int string, fret;
        QColor colour;
    } notes[] = {{2, 3, QColor(255, 0, 0)}, {3, 2, QColor(0, 200, 0)}, {5, 1, QColor(255, 220, 0)}};
    for (const auto &n : notes) {
        // Each marker sits halfway between the wires that bound its fret, on the string's line
        // there. It is mapped into preview pixels with the same scale and offset as the picture,
        // and inside the flip, so it stays on the flipped string.
        const double x = (g.wireX(n.fret - 1) + g.wireX(n.fret)) / 2.0;
        const QPointF c(target.left() + x * scale, target.top() + g.stringY(n.string, x) * scale);
        p.setPen(QPen(Qt::black, 1.0));
        p.setBrush(n.colour);
        p.drawEllipse(c, 4.2, 4.2);
    }
    // The frame is drawn after restore, so the flip does not touch it.
    p.restore();
    p.setPen(QPen(QColor(0, 0, 0, 120), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, width - 1, height - 1));
    p.end();
    return preview;
}
