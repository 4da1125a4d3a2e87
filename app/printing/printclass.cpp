#include "printclass.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTop = 100;       // the header line's top
constexpr double kLabelLeft = 200; // the chord label's left edge
constexpr double kFootMargin = 100;

// A font of `points` (scaled) in a painter whose units are twips.
QFont pageFont(double points, double fontScale, bool bold = false, bool italic = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(std::max(1, int(std::lround(points * PrintClass::kTwipsPerPoint * fontScale))));
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

// Writes `text` in black with its top left corner at `at`, edged in white so that it reads on
// the dark parts of the guitar picture as well as on the light ones; returns the x after it.
double writeAt(QPainter &p, const QPointF &at, const QString &text)
{
    const QFontMetricsF m(p.font(), p.device());
    QPainterPath path;
    path.addText(QPointF(at.x(), at.y() + m.ascent()), p.font(), text);
    p.save();
    p.setPen(QPen(Qt::white, p.font().pixelSize() / 8.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.fillPath(path, Qt::black);
    p.restore();
    return at.x() + m.horizontalAdvance(text);
}

double lineHeight(const QPainter &p)
{
    return QFontMetricsF(p.font(), p.device()).height();
}

QSizeF twipSize(const QImage &picture)
{
    return QSizeF(picture.width(), picture.height()) * PrintClass::kTwipsPerPixel;
}

// Paints a chord picture at `at`, at the size it has on screen: its diagram drawn afresh at the
// target's resolution when the target is finer than the screen (up to eight device pixels to a
// screen pixel, more than a 600-dpi page needs), the screen picture otherwise.
void paintPicture(QPainter &p, const QPointF &at, const PagePicture &picture, double devicePixelsPerTwip)
{
    const QRectF place(at, twipSize(picture.screen));
    const double ratio = std::min(devicePixelsPerTwip * PrintClass::kTwipsPerPixel, 8.0);
    if (picture.diagram && ratio > 1)
        p.drawImage(place, picture.diagram->picture(picture.screen.size(), ratio));
    else
        p.drawImage(place, picture.screen);
}

} // namespace

QTransform PrintClass::fitToPaper(const QSizeF &pageTwips, const QRectF &paperPixels)
{
    if (pageTwips.isEmpty() || paperPixels.isEmpty())
        return {};
    const double scale = std::min(paperPixels.width() / pageTwips.width(), paperPixels.height() / pageTwips.height());
    const double left = paperPixels.left() + (paperPixels.width() - pageTwips.width() * scale) / 2;
    return QTransform::fromTranslate(left, paperPixels.top()).scale(scale, scale);
}

double PrintClass::drawHeader(QPainter &p, const PageHeader &header, double x, double fontScale)
{
    double bottom = kTop;
    if (!header.songName.isEmpty()) {
        p.setFont(pageFont(21, fontScale, true));
        x = writeAt(p, QPointF(x, kTop), header.songName);
        bottom = std::max(bottom, kTop + lineHeight(p));
    }
    p.setFont(pageFont(14, fontScale, false, true));
    writeAt(p, QPointF(x + 100, kTop), header.tuning);
    return std::max(bottom, kTop + lineHeight(p));
}

void PrintClass::drawFootNote(QPainter &p, const QSizeF &page, const QString &text, double fontScale)
{
    if (text.isEmpty())
        return;
    p.setFont(pageFont(7, fontScale, false, true));
    const QFontMetricsF m(p.font(), p.device());
    const QPointF at(page.width() - m.horizontalAdvance(text) - kFootMargin, page.height() - m.height() - kFootMargin);
    writeAt(p, at, text);
}

void PrintClass::drawGuitarPage(QPainter &p, const GuitarPage &page, double devicePixelsPerTwip)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.fillRect(QRectF(QPointF(0, 0), page.size), Qt::white);

    // The fretboard window, rendered at the target's resolution (at most four device pixels to
    // a screen pixel: the guitar picture itself has no more detail than that).
    if (page.paintGuitar) {
        const double ratio = std::clamp(devicePixelsPerTwip * kTwipsPerPixel, 1.0, 4.0);
        const QSize screen(int(std::lround(page.size.width() / kTwipsPerPixel)),
                           int(std::lround(page.size.height() / kTwipsPerPixel)));
        QImage guitar(screen * ratio, QImage::Format_ARGB32_Premultiplied);
        guitar.setDevicePixelRatio(ratio);
        guitar.fill(Qt::white);
        {
            QPainter g(&guitar);
            g.setRenderHint(QPainter::SmoothPixmapTransform);
            page.paintGuitar(g);
        }
        p.drawImage(QRectF(QPointF(0, 0), page.size), guitar);
    }
    if (!page.capoBar.isEmpty()) {
        p.setPen(QPen(Qt::black, 3 * kTwipsPerPixel));
        p.setBrush(Qt::white);
        p.drawRect(page.capoBar);
    }

    // The chord label, then the tuning beside it.
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    double x = kLabelLeft;
    if (!page.chordLabel.isEmpty()) {
        p.setFont(pageFont(28, page.fontScale, true));
        x = writeAt(p, QPointF(kLabelLeft, kTop), QLatin1Char(' ') + page.chordLabel + QLatin1Char(' '));
    }
    drawHeader(p, page.header, x, page.fontScale);

    // The chosen shape at the bottom left, the others after the label, all bottom-aligned 100
    // twips above the guitar's bottom.
    const double bottom = page.size.height() - 100;
    if (!page.chosen.screen.isNull()) {
        const QSizeF chosen = twipSize(page.chosen.screen);
        paintPicture(p, QPointF(200, bottom - chosen.height()), page.chosen, devicePixelsPerTwip);
        x = chosen.width() + 400;
        if (!page.others.isEmpty()) {
            p.setFont(pageFont(14, page.fontScale));
            const QString label = page.otherShapesLabel + QStringLiteral(" > >");
            x = writeAt(p, QPointF(x + 200, bottom - lineHeight(p)), label) + 300;
            for (const PagePicture &other : page.others) {
                const QSizeF size = twipSize(other.screen);
                paintPicture(p, QPointF(x, bottom - size.height()), other, devicePixelsPerTwip);
                x += size.width() + 100;
            }
        }
    }
    drawFootNote(p, page.size, page.footNote, page.fontScale);
    p.restore();
}

void PrintClass::drawSequencePage(QPainter &p, const SequencePage &page, double devicePixelsPerTwip)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.fillRect(QRectF(QPointF(0, 0), page.size), Qt::white);
    p.setPen(Qt::black);
    const double y = drawHeader(p, page.header, 100, page.fontScale) + page.pictureSize.height() / 2;
    for (const SequencePage::Cell &cell : page.cells)
        paintPicture(p, cell.at + QPointF(0, y), cell.picture, devicePixelsPerTwip);
    drawFootNote(p, page.size, page.footNote, page.fontScale);
    p.restore();
}

namespace {

QImage pictureOf(const QSizeF &twips, const std::function<void(QPainter &)> &draw)
{
    const QSize pixels(std::max(1, int(std::lround(twips.width() / PrintClass::kTwipsPerPixel))),
                       std::max(1, int(std::lround(twips.height() / PrintClass::kTwipsPerPixel))));
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.scale(1 / PrintClass::kTwipsPerPixel, 1 / PrintClass::kTwipsPerPixel);
    draw(p);
    return image;
}

} // namespace

QImage PrintClass::guitarPicture(const GuitarPage &page)
{
    return pictureOf(page.size, [&](QPainter &p) { drawGuitarPage(p, page, 1 / kTwipsPerPixel); });
}

QImage PrintClass::sequencePicture(const SequencePage &page)
{
    return pictureOf(page.size, [&](QPainter &p) { drawSequencePage(p, page, 1 / kTwipsPerPixel); });
}
