#pragma once

#include "pictureslot.h"

#include <QRectF>
#include <QWidget>

#include <array>

class QSlider;

namespace shapeDeck {

class DeckPanel;

// The chord picture chooser: ten picture slots (Standards(0..9), two rows of five) on a panel
// with a caption (Panel3d4), beside a vertical paging slider (VScroll1). The host draws chord
// pictures into the slots it reaches through StdImage, pages with the slider and reacts to
// clicks; the chooser keeps no chord data, it lays its parts out and raises events.
//
// The slider runs from 0 (bottom) to Max (top); the host shows its first page at Value = Max.
// Keyboard: Left/Right/Home/End move the keyboard cursor over the visible pictures, Space or
// Enter clicks the one under it, Up/Down scroll one step and PageUp/PageDown two.
class chdPics : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(float ImageFraction READ ImageFraction WRITE setImageFraction)
    Q_PROPERTY(bool vslVisible READ vslVisible WRITE setVslVisible)
    Q_PROPERTY(qint16 TickCount READ TickCount WRITE setTickCount)
    Q_PROPERTY(qint16 Max READ Max WRITE setMax)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(qint16 Value READ Value WRITE setValue NOTIFY Change)
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(QFont Font READ font WRITE setFont)

public:
    static constexpr int TwipsPerPixel = 15;
    static constexpr int PictureCount = 10;
    static constexpr float DefaultImageFraction = 0.17f;

    // Where the parts go for a control of W x H twips, in twips.
    struct Layout
    {
        QRectF panel;
        QRectF slider;
        float pictureWidth = 0;
        double pictureHeight = 0;
        qint16 gap = 0;
        std::array<QRectF, PictureCount> pictures; // index = 5 x row + column
    };
    static Layout layoutFor(double width, double height, float imageFraction);
    // Where picture `index` goes at the control's present size, in pixels: known as soon as the
    // control has its size, even while it is hidden and its parts are not yet placed.
    QRect pictureGeometry(int index) const;

    explicit chdPics(QWidget *parent = nullptr);
    ~chdPics() override;

    // Picture width as a part of the control's width. Values outside 0..1 are brought into
    // it; a value that is not a number is refused.
    float ImageFraction() const { return m_imageFraction; }
    void setImageFraction(float fraction);

    // The value last assigned. The slider stays visible until the first assignment.
    bool vslVisible() const { return m_vslVisible; }
    void setVslVisible(bool visible);

    qint16 TickCount() const { return m_tickCount; }
    void setTickCount(qint16 count);

    // The slider's maximum (its minimum is 0); negative values read as 0. Lowering it below
    // Value moves Value down with it (which raises Change).
    qint16 Max() const;
    void setMax(qint16 max);

    QString Caption() const;
    void setCaption(const QString &caption);

    // The slider's value, kept within 0..Max.
    qint16 Value() const;
    void setValue(qint16 value);

    // The picture slot Standards(index), or nullptr when there is no such slot.
    Q_INVOKABLE shapeDeck::PictureSlot *StdImage(int index) const;

    // Repaints the panel and every picture.
    Q_INVOKABLE void Refresh();

    // The picture under the keyboard cursor.
    int currentPicture() const { return m_current; }

    QSize sizeHint() const override;

signals:
    void stdClick(qint16 Index);
    // Button: 1 left, 2 right, 4 middle; Shift: 1 shift, 2 control, 4 alt; X, Y in twips
    // from the panel's top left corner.
    void MouseMove(qint16 Button, qint16 Shift, float X, float Y);
    void Change();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeParts();
    void applyTicks();
    void scrollBy(int steps);
    void moveCursor(int from, int direction);
    void setCurrent(int index);
    void showCursor();
    void clickPicture(int index);

    DeckPanel *Panel3d4;
    QSlider *VScroll1;
    std::array<PictureSlot *, PictureCount> Standards{};

    float m_imageFraction = DefaultImageFraction;
    bool m_vslVisible = false;
    qint16 m_tickCount = 2;
    int m_current = 0;
    int m_wheelRemainder = 0;
};

} // namespace shapeDeck
