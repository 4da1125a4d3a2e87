/*
 * Builds the play control from two Ribbon toggles, play/stop on the left and pause on the right,
 * and turns their presses into ePlay, eStop and ePause. Sizes are worked out in twips by
 * layoutFor, with the height at three tenths of the width, and converted to pixels. resizeEvent
 * and placeParts first force that height and then place the halves. The play/stop toggle's toggled
 * signal runs playStopToggled, which releases pause, lets pending events run, and reports the new
 * state unless the control is gone or a newer press took over.
 */
#include "tbxplaybutton.h"

#include "ribbon.h"

#include <QCoreApplication>
#include <QPointer>
#include <QResizeEvent>

#include <cmath>

namespace TbnPlayer {

namespace {

int twipsToPixels(int twips)
{
    // Rounds to the nearest pixel: 452 twips is 30.13, so 30 pixels.
    return int(std::nearbyint(double(twips) / tbxPlayButton::TwipsPerPixel));
}

// A rectangle in twips as pixels, converting its edges so that neighbours stay flush.
QRect toPixels(const QRect &twips)
{
    // Converting edges rather than widths keeps abutting halves flush: for a 1005-twip control,
    // play ends and pause starts at 502 twips (33 pixels) and pause ends at 67, so the halves are
    // 33 and 34 wide.
    const int left = twipsToPixels(twips.x());
    const int top = twipsToPixels(twips.y());
    const int right = twipsToPixels(twips.x() + twips.width());
    const int bottom = twipsToPixels(twips.y() + twips.height());
    return QRect(left, top, right - left, bottom - top);
}

} // namespace

tbxPlayButton::Layout tbxPlayButton::layoutFor(int widthTwips)
{
    Layout layout;
    // Negative widths count as zero, which gives an empty layout.
    const int width = std::max(widthTwips, 0);
    // 1500 gives 450; 1005 gives 301.5, which rounds to the even 302.
    layout.height = int(std::nearbyint(0.3 * width));
    // An odd width gives the extra twip to pause: 1015 splits into 507 and 508.
    const int half = width / 2;
    layout.playStop = QRect(0, 0, half, layout.height);
    layout.pause = QRect(half, 0, width - half, layout.height);
    return layout;
}

tbxPlayButton::tbxPlayButton(QWidget *parent)
    : QWidget(parent), SSRibbon1(new Ribbon(Ribbon::Symbol::PlayStop, Ribbon::Side::Left, this)),
      SSRibbon2(new Ribbon(Ribbon::Symbol::Pause, Ribbon::Side::Right, this))
{
    SSRibbon1->setObjectName(QStringLiteral("SSRibbon1"));
    SSRibbon2->setObjectName(QStringLiteral("SSRibbon2"));
    // Pause starts disabled, matching the stopped state.
    SSRibbon2->setEnabled(false);
    // Focus given to the control passes on to play/stop.
    setFocusProxy(SSRibbon1);
    setFocusPolicy(Qt::StrongFocus);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);

    connect(SSRibbon1, &QAbstractButton::toggled, this, &tbxPlayButton::playStopToggled);
    // Each click of pause raises ePause, whichever way it toggles.
    connect(SSRibbon2, &QAbstractButton::clicked, this, &tbxPlayButton::ePause);
    placeParts();
}

tbxPlayButton::~tbxPlayButton() = default;

bool tbxPlayButton::Value() const
{
    return SSRibbon1->isChecked();
}

void tbxPlayButton::setValue(bool down)
{
    // setChecked emits toggled only on a real change, so this reaches playStopToggled exactly as a
    // click does, and writing the current state raises nothing.
    SSRibbon1->setChecked(down);
}

void tbxPlayButton::setEnabled(bool enabled)
{
    QWidget::setEnabled(enabled);
    SSRibbon1->setEnabled(enabled);
    // Only the next playStopToggled can enable pause again, and only when it leaves play down.
    SSRibbon2->setEnabled(false);
}

void tbxPlayButton::playStopToggled()
{
    // Numbers this press; the check after processEvents compares against it.
    const quint64 press = ++m_pressCount;
    // Any play/stop press releases pause, so stopping from paused leaves both toggles up.
    SSRibbon2->setChecked(false);

    // Let the toggles repaint before the host starts or stops the music.
    QPointer<tbxPlayButton> alive(this);
    // Besides repaints, this may run other queued work, including a later press or the control's
    // deletion.
    QCoreApplication::processEvents();
    if (!alive || press != m_pressCount)
        return; // closed meanwhile, or a later press has already reported the state

    // Read after the events ran, so it reflects the latest state.
    const bool down = SSRibbon1->isChecked();
    SSRibbon2->setEnabled(down);
    if (down)
        emit ePlay();
    else
        emit eStop();
}

QSize tbxPlayButton::sizeHint() const
{
    // 96 pixels is 1440 twips, 432 twips high, which is 28.8 and so 29 pixels.
    const int width = 96;
    return QSize(width, heightForWidth(width));
}

int tbxPlayButton::heightForWidth(int width) const
{
    // Goes through twips like placeParts so both agree: 100 pixels → 1500 twips → 450 → 30 pixels.
    return twipsToPixels(layoutFor(width * TwipsPerPixel).height);
}

void tbxPlayButton::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeParts();
}

void tbxPlayButton::placeParts()
{
    const Layout layout = layoutFor(width() * TwipsPerPixel);
    const int height = twipsToPixels(layout.height);
    // A 150×45 control already matches (2250 twips → 675 → 45); a 100×10 one is resized to 100×30
    // before its halves are placed.
    if (height != this->height()) {
        resize(width(), height); // comes back through resizeEvent with the right height
        return;
    }
    SSRibbon1->setGeometry(toPixels(layout.playStop));
    SSRibbon2->setGeometry(toPixels(layout.pause));
}

} // namespace TbnPlayer
