#include "captionfitter.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFontMetricsF>

#include <algorithm>

namespace {

// The size the layout gave the font, and the size last chosen here.
const char *const kLaidOutSize = "captionLaidOutPointSize";
const char *const kFittedSize = "captionFittedPointSize";
// Room for the button's frame and padding.
constexpr int kPadding = 12;
constexpr double kSmallest = 0.75;

} // namespace

CaptionFitter::CaptionFitter(QObject *parent) : QObject(parent) {}

void CaptionFitter::watch(QAbstractButton *button)
{
    button->installEventFilter(this);
}

void CaptionFitter::fit(QAbstractButton *button)
{
    QFont font = button->font();
    if (font.pointSizeF() <= 0)
        return;
    // A font set by a layout since the last fit becomes the size to come back to.
    if (font.pointSizeF() != button->property(kFittedSize).toDouble())
        button->setProperty(kLaidOutSize, font.pointSizeF());
    const double laidOut = button->property(kLaidOutSize).toDouble();
    const int room = button->width() - kPadding;
    double size = laidOut;
    font.setPointSizeF(size);
    while (size > laidOut * kSmallest && QFontMetricsF(font).horizontalAdvance(button->text()) > room) {
        size = std::max(laidOut * kSmallest, size - 0.5);
        font.setPointSizeF(size);
    }
    button->setProperty(kFittedSize, size);
    if (button->font().pointSizeF() != size)
        button->setFont(font);
}

bool CaptionFitter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
        if (auto *button = qobject_cast<QAbstractButton *>(watched))
            fit(button);
    return QObject::eventFilter(watched, event);
}
