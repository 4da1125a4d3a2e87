/*
 * Reads a guitar picture's description file as whole numbers and turns it into twip positions for
 * one picture size, scale and view. readGuitarDescription fills a GuitarDescription and keeps
 * reading after a bad value, but only the first failure is kept in its error. GuitarLayout
 * multiplies every coordinate by screen.x times the picture scale, builds a table of absolute
 * fret-wire positions, and derives the shape width and the painting rectangles from them. Marker,
 * peg and label rectangles come out in turned coordinates; toWindow and onWindow turn them onto
 * the window, and windowToPicture maps a window point back through the source rectangle.
 */
#include "guitargeometry.h"

#include "helpers.h"
#include "profilefile.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A whole number of a description file: blanks around it allowed, a fraction made integer;
// anything else (blank, letters after the number, out of 32-bit range) fails.
bool wholeNumber(const QString &text, int *value)
{
    bool ok = false;
    const double v = TrimAtNull(text).toDouble(&ok);
    // The range check runs on the double before the cast, because converting a non-finite or
    // out-of-range double to int is undefined behaviour.
    if (!ok || !std::isfinite(v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return false;
    *value = static_cast<int>(MadeInteger(v));
    return true;
}

} // namespace

GuitarDescription readGuitarDescription(const QString &fileName)
{
    GuitarDescription d;
    // Each key is read as at most 255 characters, and an unreadable one counts as 0. Only the
    // first failure in read order (Mirror, Scale, Pegs, Coords, Nut, Frets) is named in d.error;
    // later failures are dropped.
    auto read = [&](const char *section, const QString &key) {
        const QString text = PrivateProfile::readString(fileName, QString::fromLatin1(section), key, QString(), 255);
        int v = 0;
        if (!wholeNumber(text, &v)) {
            if (d.error.isEmpty())
                d.error = QStringLiteral("%1: [%2] %3 = \"%4\" is not a whole number")
                              .arg(fileName, QString::fromLatin1(section), key, TrimAtNull(text));
            return 0;
        }
        return v;
    };
    d.mirrorAdjust = read("Mirror", QStringLiteral("Adjust"));
    d.factor = read("Scale", QStringLiteral("Factor"));
    // Peg keys are zero-based (0X, 0Y .. 5X, 5Y), while Coords keys run 1..6 into c[1]..c[6],
    // which leaves c[0] at 0.
    for (int i = 0; i < 6; ++i) {
        d.pegX[static_cast<size_t>(i)] = read("Pegs", QString::number(i) + QLatin1Char('X'));
        d.pegY[static_cast<size_t>(i)] = read("Pegs", QString::number(i) + QLatin1Char('Y'));
    }
    for (int k = 1; k <= 6; ++k)
        d.c[static_cast<size_t>(k)] = read("Coords", QString::number(k));
    d.nutPosition = read("Nut", QStringLiteral("Position"));
    // The raw count is kept so that an out-of-range one can be reported. With Number = 30 the
    // description holds 24 and the error names 30, unless an earlier value already failed; a
    // negative count becomes 0 and no wires are read.
    const int frets = read("Frets", QStringLiteral("Number"));
    d.numberFrets = std::clamp(frets, 0, kMaxFrets);
    if (frets != d.numberFrets && d.error.isEmpty())
        d.error = QStringLiteral("%1: [Frets] Number = %2 is outside 0..%3").arg(fileName).arg(frets).arg(kMaxFrets);
    // frets ends up with exactly numberFrets entries, frets[f - 1] coming from key f.
    for (int f = 1; f <= d.numberFrets; ++f)
        d.frets.push_back(read("Frets", QString::number(f)));
    return d;
}

// Orientation and mirror are reduced to their sign, with 0 counting as 1. The fret count is
// clamped again, so wireX and the markers never index past the wire table.
GuitarLayout::GuitarLayout(const GuitarDescription &d, int pictureWidth, int pictureHeight, double scaleSize,
                           const ScreenFactors &screen, int orientation, int mirror)
    : m_scaleSize(scaleSize), m_baseScale(d.factor / 10.0), m_pictureScale(scaleSize * d.factor / 10.0),
      m_screen(screen), m_orientation(orientation < 0 ? -1 : 1), m_mirror(mirror < 0 ? -1 : 1),
      m_numberFrets(std::clamp(d.numberFrets, 0, kMaxFrets)), m_pictureWidth(pictureWidth),
      m_pictureHeight(pictureHeight)
{
    // ps is ScaleSize x Factor / 10. With Factor 10, ScaleSize 2 and screen.x 1, k is 2, so a
    // coordinate of 500 becomes 1000 twips.
    const double ps = m_pictureScale;
    // Description coordinates: picture units x ScreenScale.X x PictureScale.
    const double k = screen.x * ps;
    for (int i = 1; i <= 6; ++i)
        m_c[static_cast<size_t>(i)] = d.c[static_cast<size_t>(i)] * k;
    for (int i = 0; i < 6; ++i) {
        m_pegX[static_cast<size_t>(i)] = d.pegX[static_cast<size_t>(i)] * k;
        m_pegY[static_cast<size_t>(i)] = d.pegY[static_cast<size_t>(i)] * k;
    }
    m_nutPosition = d.nutPosition * k;
    // Wire 0 is the nut at C1, and wire f is C1 plus its description offset, so m_wires has
    // numberFrets + 1 entries. A fret missing from d.frets falls back to the nut position.
    m_wires.push_back(m_c[1]);
    for (int f = 1; f <= m_numberFrets; ++f) {
        const int v = f <= static_cast<int>(d.frets.size()) ? d.frets[static_cast<size_t>(f - 1)] : 0;
        m_wires.push_back(m_c[1] + v * k);
    }
    // At x = C1, stringY spans C4 to C5 in five gaps, so shapeWidth is the rounded string spacing
    // at the nut. With C4 = 1000 and C5 = 2000, markers are 200 twips wide.
    const double nutSpread = m_c[5] - m_c[4];
    m_shapeWidth = static_cast<int>(MadeInteger(nutSpread / 5));
    m_middlePosition = m_c[5] - nutSpread / 2;
    // The string field's height at its far end (x = C2); the capo bar's height is built from it.
    m_stringSpread = std::abs(m_c[3] - m_c[6]);
    // The height of string 1 where the picking area starts (the string field's bottom edge at
    // its far end), so that the pick dots of string s sit on string s.
    m_pickBottom = m_c[6];

    // Window size and painting.
    m_w = static_cast<int>(MadeInteger(pictureWidth * ps * screen.x * screen.pixelX));
    m_h = static_cast<int>(MadeInteger(pictureHeight * ps * screen.y * screen.pixelY));
    // These are twips per picture pixel; their inverses turn window twips into picture pixels. A
    // non-positive product gives 0, so nothing divides by zero.
    const double perTwipX = screen.pixelX * screen.x * ps, perTwipY = screen.pixelY * screen.x * ps;
    m_invX = perTwipX > 0 ? 1.0 / perTwipX : 0.0;
    m_invY = perTwipY > 0 ? 1.0 / perTwipY : 0.0;
    // In mirror view h is negative, so the source rectangle has a negative height and paints
    // upside down. With pictureHeight 500 and h 400 the source is rows 50..450. With h -400 its
    // top is 450 and it runs back to 50, so both views show the same centred rows.
    const double h = m_mirror * m_h * m_invY;
    const double sourceTop = (pictureHeight - h) / 2;
    m_source = QRectF(0, sourceTop, m_w * m_invX, h);
    // verticalAdjust is, in twips, the mirror adjustment (mirror view only) plus half the picture
    // rows left unshown. Every overlay top subtracts it. In the example above, 50 unshown rows at
    // ps 2 give 100 twips.
    const int adjust = m_mirror == -1 ? d.mirrorAdjust : 0;
    m_verticalAdjust =
        static_cast<int>(MadeInteger(screen.pixelY * screen.x * ps * (adjust + (pictureHeight - std::abs(h)) / 2)));
    // A left-handed destination starts at the right edge with a negative width, which flips the
    // picture horizontally.
    m_destX = m_orientation == -1 ? m_w : 0;
    m_destWidth = m_orientation * m_w;
}

double GuitarLayout::coveringScaleSize(const GuitarDescription &d, int pictureWidth, int pictureHeight,
                                       double scaleSize, const ScreenFactors &screen, double innerWidth,
                                       double innerHeight)
{
    // perScaleX and perScaleY are the window size in twips at ScaleSize 1. The size only grows:
    // first to cover the width, then, if still short, the height. With perScaleX 6000 and size 1.5
    // the window is 9000 twips wide, so an innerWidth of 12000 raises the size to 2.
    const double base = d.factor / 10.0;
    const double perScaleX = pictureWidth * screen.pixelX * screen.x * base;
    const double perScaleY = pictureHeight * screen.pixelY * screen.y * base;
    // A zero factor or an empty picture leaves the size as it was instead of dividing by zero.
    if (perScaleX <= 0 || perScaleY <= 0)
        return scaleSize;
    if (innerWidth > MadeInteger(perScaleX * scaleSize))
        scaleSize = innerWidth / perScaleX;
    if (innerHeight > MadeInteger(perScaleY * scaleSize))
        scaleSize = innerHeight / perScaleY;
    return scaleSize;
}

double GuitarLayout::wireX(int fret) const
{
    // Frets outside the range are clamped: -1 gives the nut, and any fret past the last gives the
    // last wire.
    return m_wires[static_cast<size_t>(std::clamp(fret, 0, m_numberFrets))];
}

double GuitarLayout::stringY(int string, double x) const
{
    // Interpolates linearly between the nut edge (C4 top, C5 bottom at x = C1) and the far edge
    // (C3 top, C6 bottom at x = C2). When C1 equals C2 the nut edge is used everywhere.
    const double run = m_c[2] - m_c[1];
    const double along = run != 0 ? (x - m_c[1]) / run : 0.0;
    const double top = m_c[4] + (m_c[3] - m_c[4]) * along;
    const double bottom = m_c[5] + (m_c[6] - m_c[5]) * along;
    const double spacing = static_cast<double>(MadeInteger((bottom - top) / 5));
    // String 1 sits on the bottom edge, and each later string sits one rounded fifth closer to the
    // top. With bottom 2000 and top 1000 the spacing is 200, so string 6 lands at 1000.
    return bottom - (string - 1) * spacing;
}

TwipRect GuitarLayout::marker(int string, int fret) const
{
    // Open strings (fret 0 or less) sit at the nut, and a fretted note sits midway between its two
    // wires, so fret 1 lies between the nut and wire 1. Half a shape is taken off along each
    // turned axis, so the rectangle's centre lands on the point.
    const double x = fret <= 0 ? m_c[1] : (wireX(fret - 1) + wireX(fret)) / 2;
    const double sw = m_shapeWidth;
    return {x - m_orientation * sw / 2, stringY(string, x) - m_mirror * sw / 2 - m_verticalAdjust, sw, sw};
}

TwipRect GuitarLayout::markerByIndex(int index) const
{
    // This is the inverse of markerIndex. With 12 frets perString is 13, and index 27 gives string
    // 3, fret 1.
    const int perString = m_numberFrets + 1;
    return marker(index / perString + 1, index % perString);
}

TwipRect GuitarLayout::peg(int i) const
{
    const double sw = m_shapeWidth;
    // Peg buttons are 2.1 shape widths wide and a rounded 1.8 tall. In right-handed view the left
    // edge sits half a width before the peg point, in left-handed view half a width after it.
    const double width = std::abs(2.1 * sw);
    const double hp = static_cast<double>(MadeInteger(1.8 * sw));
    const double x = m_pegX[static_cast<size_t>(i)], y = m_pegY[static_cast<size_t>(i)];
    const double left = x + (m_orientation == 1 ? -width / 2 : width / 2);
    // The position uses the magnitude of y. A negative y moves the button one height up in lap
    // view, and a non-negative y moves it one height down in mirror view.
    double top = std::abs(y);
    if (y < 0 && m_mirror == 1)
        top -= hp;
    else if (y >= 0 && m_mirror == -1)
        top += hp;
    return {left, top - m_verticalAdjust, width, hp};
}

TwipRect GuitarLayout::label(int i) const
{
    const double sw = m_shapeWidth;
    const double width = 1.5 * sw, height = sw;
    const double left = m_c[1] - (m_orientation == 1 ? width : 0.0) - sw;
    // base works out to C5 plus half a shape width, so label i, placed (i + 1) widths above base,
    // is centred on string i + 1 at the nut. Labels sit one shape width beyond the nut.
    const double base = (6 * height - (m_c[5] - m_c[4])) / 2 + m_c[5];
    double top = base - (i + 1) * sw;
    // In mirror view the rectangle extends on the screen towards smaller turned y, so its near
    // corner moves one width further.
    if (m_mirror == -1)
        top += sw;
    return {left, top - m_verticalAdjust, width, height};
}

QPointF GuitarLayout::toWindow(QPointF p) const
{
    // Each flip reflects about the window's width or height, so applying it twice gives back the
    // original point.
    return {m_orientation == 1 ? p.x() : m_w - p.x(), m_mirror == 1 ? p.y() : m_h - p.y()};
}

TwipRect GuitarLayout::onWindow(const TwipRect &r) const
{
    const QPointF corner = toWindow({r.left, r.top});
    return {corner.x(), corner.y(), r.width, r.height};
}

QPointF GuitarLayout::windowToPicture(QPointF w) const
{
    // The destination (destinationX, 0, destinationWidth, H) shows the source rectangle.
    const double u = m_destWidth != 0 ? (w.x() - m_destX) / m_destWidth : 0.0;
    const double v = m_h != 0 ? w.y() / m_h : 0.0;
    // The signed source sizes do the flipping. For a source with top 450 and height -400, v = 0.25
    // gives row 350.
    return {m_source.left() + u * m_source.width(), m_source.top() + v * m_source.height()};
}
