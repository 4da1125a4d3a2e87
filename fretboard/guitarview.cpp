/*
 * Paints the guitar picture with its note markers and string labels, places the six peg buttons,
 * and passes mouse input to the Guitar model. DisplayGuitar takes any preloaded picture and lets
 * GuitarGraphics choose a loadable file. It then rereads the description, builds a GuitarLayout
 * and hands it to showGuitar. showGuitar scales the picture once into m_scaled and gives the
 * layout to the Guitar. Painting and hit tests convert between the layout's twips and widget
 * pixels through kTwipsPerPixel, and mouse positions are turned into the layout's turned
 * coordinates before they reach the Guitar.
 */
#include "guitarview.h"

#include "dialogueservice.h"
#include "errorclass.h"
#include "guitar.h"
#include "guitargraphics.h"
#include "stringtable.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QToolTip>

#include <cmath>

namespace {
constexpr int kReloadText = 1011;
constexpr int kPictureErrorTitle = 1012;
} // namespace

// The lambda captures its own copy of the path, and std::launch::async starts reading the image on
// a new thread at once.
GuitarPicturePreload::GuitarPicturePreload(QString path)
    : m_path(std::move(path)), m_picture(std::async(std::launch::async, [p = m_path] { return QImage(p); }))
{}

GuitarView::GuitarView(Guitar &guitar, QWidget *parent) : QWidget(parent), m_guitar(guitar)
{
    setObjectName(QStringLiteral("Guitar"));
    setMouseTracking(true);
    // m_scaled is drawn over the whole widget, which is given the same size, so Qt is told not to
    // clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    for (int i = 0; i < 6; ++i) {
        auto *peg = new QToolButton(this);
        peg->setObjectName(QStringLiteral("Spin1(%1)").arg(i));
        peg->setAutoRaise(false);
        peg->setMouseTracking(true);
        peg->setArrowType(Qt::NoArrow);
        peg->setStyleSheet(QStringLiteral("QToolButton { background: rgba(255, 255, 255, 40); border: 1px solid "
                                          "rgba(0, 0, 0, 90); border-radius: 4px; }"
                                          "QToolButton:hover { background: rgba(255, 255, 255, 110); }"));
        // The filter lets eventFilter see mouse moves over each peg, which are fed to
        // PegMouseMove.
        peg->installEventFilter(this);
        connect(peg, &QToolButton::clicked, this, [this, i] { m_guitar.PegClick(i); });
        peg->hide();
        m_pegs[size_t(i)] = peg;
    }
    // qOverload picks the update slot that takes no arguments.
    connect(&m_guitar, &Guitar::changed, this, qOverload<>(&QWidget::update));
    connect(&m_guitar, &Guitar::pegDirectionChanged, this,
            [this](int i, bool up) { m_pegs[size_t(i)]->setArrowType(up ? Qt::UpArrow : Qt::DownArrow); });
}

QRectF GuitarView::toPixels(const TwipRect &r)
{
    return {r.left / kTwipsPerPixel, r.top / kTwipsPerPixel, r.width / kTwipsPerPixel, r.height / kTwipsPerPixel};
}

GuitarView::DisplayResult GuitarView::DisplayGuitar(GuitarGraphics &graphics, double innerWidth, double innerHeight,
                                                    const ScreenFactors &screen)
{
    setCursor(Qt::WaitCursor);
    // A picture read ahead serves when it is the file to load; otherwise the file is read now.
    std::unique_ptr<PicturePreload> kept = graphics.takePreload();
    // Only a GuitarPicturePreload carries a picture. Any other kept object, or none, gives null,
    // and each path is then read directly.
    const auto *preload = dynamic_cast<const GuitarPicturePreload *>(kept.get());
    QImage picture;
    const GuitarGraphics::PictureChoice choice = graphics.choosePicture([&picture, preload](const QString &path) {
        // The preload serves only the path it was made for; any other path is read synchronously
        // here.
        picture = preload && preload->path() == path ? preload->picture() : QImage(path);
        return !picture.isNull() && picture.width() > 0 && picture.height() > 0;
    });
    // When neither picture loads, nothing is painted or emitted; the caller is left to report it,
    // for example through reportPictureFailure.
    if (choice.failed) {
        unsetCursor();
        return DisplayResult::PictureFailed;
    }
    // The description is read after the choice, because choosePicture may have reset the name. A
    // damaged description still displays, with its zeros.
    const bool described = graphics.readDescription();
    m_descriptionError = graphics.description().error;
    // layout may enlarge and save the scale size so that the picture covers the inner area.
    const GuitarLayout layout = graphics.layout(picture.width(), picture.height(), innerWidth, innerHeight, screen);
    showGuitar(picture, layout);
    emit backgroundColourChanged(backgroundColour());
    emit guitarDisplayed();
    unsetCursor();
    return described ? DisplayResult::Shown : DisplayResult::DescriptionDamaged;
}

RuntimeError GuitarView::pictureError(const QString &pictureName)
{
    return {ErrorNumber::FileNotFound,
            QStringLiteral("The guitar picture \"%1\" could not be loaded").arg(pictureName)};
}

void GuitarView::reportPictureFailure(DialogueService &dialogues, const StringTable &strings,
                                      const QString &pictureName)
{
    ErrorClass errors(dialogues, strings);
    const RuntimeError error = pictureError(pictureName);
    errors.ErrorMessage(&error);
    dialogues.message(strings.text(kReloadText), strings.text(kPictureErrorTitle), DialogueService::Buttons::Ok,
                      DialogueService::Icon::Warning);
}

void GuitarView::preloadPicture(GuitarGraphics &graphics)
{
    const QStringList paths = graphics.picturePaths();
    if (!paths.isEmpty())
        graphics.keepPreload(std::make_unique<GuitarPicturePreload>(paths.constFirst()));
}

void GuitarView::showGuitar(const QImage &picture, const GuitarLayout &layout)
{
    // Twips to pixels: a 9000-twip window becomes 600 pixels.
    const int w = int(std::lround(layout.windowWidth() / kTwipsPerPixel));
    const int h = int(std::lround(layout.windowHeight() / kTwipsPerPixel));
    // The source rectangle of the layout, turned as its signs say, scaled once to the window.
    m_scaled = QImage(std::max(1, w), std::max(1, h), QImage::Format_RGB32);
    // The black fill shows wherever the source rectangle reaches past the picture's rows.
    m_scaled.fill(Qt::black);
    {
        QPainter p(&m_scaled);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF source = layout.sourceRect();
        // The flips are done by the painter transform, and the source is normalized to positive
        // sizes before drawing.
        if (layout.destinationWidth() < 0) {
            p.translate(w, 0);
            p.scale(-1, 1);
        }
        if (source.height() < 0) {
            p.translate(0, h);
            p.scale(1, -1);
        }
        p.drawImage(QRectF(0, 0, w, h), picture, source.normalized());
    }
    setFixedSize(w, h);
    // The Guitar gets the layout before the pegs are placed, because placeControls reads pegRect
    // from it.
    m_guitar.setLayout(layout);
    placeControls();
    update();
}

QColor GuitarView::backgroundColour() const
{
    // The colour is sampled 100 twips in from the top left, which is pixel (6, 6) after integer
    // division. A picture smaller than that gives an invalid QColor.
    const int x = int(100 / kTwipsPerPixel), y = int(100 / kTwipsPerPixel);
    if (m_scaled.isNull() || x >= m_scaled.width() || y >= m_scaled.height())
        return QColor();
    return m_scaled.pixelColor(x, y);
}

void GuitarView::setTop(double innerHeight)
{
    // The Guitar computes the top in twips from the inner height; only the vertical position
    // changes.
    move(x(), int(std::lround(m_guitar.setTop(innerHeight) / kTwipsPerPixel)));
}

void GuitarView::placeControls()
{
    for (int i = 0; i < 6; ++i) {
        QToolButton *peg = m_pegs[size_t(i)];
        peg->setGeometry(toPixels(m_guitar.pegRect(i)).toRect());
        peg->show();
    }
}

void GuitarView::paintGuitar(QPainter &p) const
{
    p.drawImage(QPointF(0, 0), m_scaled);
    // Without a layout, only the picture is drawn.
    if (!m_guitar.layout())
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const int count = m_guitar.markerCount();
    for (int i = 0; i < count; ++i) {
        const Guitar::Shape m = m_guitar.Shape2(i);
        if (!m.visible)
            continue;
        const double border = m.borderWidth;
        // The ellipse is inset by half the pen width, so the stroke stays inside the marker
        // rectangle. A marker without a valid border colour gets a white border.
        const QRectF r = toPixels(m.onWindow).adjusted(border / 2, border / 2, -border / 2, -border / 2);
        p.setPen(QPen(m.borderColour.isValid() ? m.borderColour : QColor(Qt::white), border));
        p.setBrush(m.filled ? QBrush(m.fillColour) : Qt::NoBrush);
        p.drawEllipse(r);
    }
    // The string labels: the note name, or X for a muted string.
    QFont font = p.font();
    // Fonts below 5 points are raised to 5, so a small shape width still gives readable labels.
    font.setPointSizeF(std::max(5.0, m_guitar.layout()->labelFontSize()));
    font.setBold(true);
    p.setFont(font);
    for (int i = 0; i < 6 && m_labelsShown; ++i) {
        const QString text = m_guitar.labelText(i);
        // An empty label draws nothing, not even its backing rectangle.
        if (text.isEmpty())
            continue;
        const QRectF r = toPixels(m_guitar.labelRect(i));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 110));
        p.drawRoundedRect(r, 3, 3);
        p.setPen(Qt::white);
        p.drawText(r, Qt::AlignCenter, text);
    }
    p.restore();
}

void GuitarView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintGuitar(p);
}

void GuitarView::setLabelsShown(bool shown)
{
    m_labelsShown = shown;
    update();
}

int GuitarView::labelAt(QPointF pixel) const
{
    // The hit test uses the same pixel rectangles that paintGuitar draws, and hidden labels are
    // never hit.
    if (!m_labelsShown)
        return -1;
    for (int i = 0; i < 6; ++i) {
        if (toPixels(m_guitar.labelRect(i)).contains(pixel))
            return i;
    }
    return -1;
}

QPointF GuitarView::turnedTwips(QPointF pixel) const
{
    // Widget pixels become window twips, and toWindow flips them into the turned coordinates the
    // Guitar uses; without a layout they pass through unflipped.
    const QPointF window = pixel * kTwipsPerPixel;
    // Turning is its own inverse.
    return m_guitar.layout() ? m_guitar.layout()->toWindow(window) : window;
}

void GuitarView::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF t = turnedTwips(event->position());
    if (m_guitar.MouseMove(t.x(), t.y()))
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void GuitarView::mousePressEvent(QMouseEvent *event)
{
    const bool left = event->button() == Qt::LeftButton;
    // A click on a label goes only to the label. Otherwise the hover position is updated first, so
    // MouseDown acts on the point under the cursor.
    const int label = labelAt(event->position());
    if (label >= 0) {
        m_guitar.LabelMouseDown(label, left);
        return;
    }
    const QPointF t = turnedTwips(event->position());
    m_guitar.MouseMove(t.x(), t.y());
    m_guitar.MouseDown(left);
}

bool GuitarView::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        // Tooltips come only from labels; returning true keeps QWidget from showing its own
        // tooltip.
        auto *help = static_cast<QHelpEvent *>(event);
        const int label = labelAt(help->pos());
        const QString tip = label >= 0 ? m_guitar.labelToolTip(label) : QString();
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, this);
        return true;
    }
    return QWidget::event(event);
}

bool GuitarView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove) {
        for (int i = 0; i < 6; ++i) {
            QToolButton *peg = m_pegs[size_t(i)];
            if (watched == peg && peg->width() > 0) {
                const auto *move = static_cast<QMouseEvent *>(event);
                // The position is passed as a fraction of the peg's width, 0 at its left edge and
                // 1 at its right.
                m_guitar.PegMouseMove(i, move->position().x() / peg->width());
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
