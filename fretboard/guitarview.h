#pragma once

#include "guitargeometry.h"

#include <QColor>
#include <QImage>
#include <QWidget>

#include <array>
#include <optional>
#include <vector>

class QLabel;
class QToolButton;

// The painting part of the fretboard window: the guitar picture, turned for the view, with the
// note markers Shape2(i) painted over it, the tuning pegs Spin1(0..5) and the string labels
// Label1(0..5) placed as child controls. Sizes and positions come from a GuitarLayout (twips,
// 15 twips per pixel).
class GuitarView : public QWidget
{
    Q_OBJECT
public:
    struct Marker
    {
        QColor colour;
        bool visible = false;
        bool filled = false;
        int border = 2; // 2 for a clickable note, 1 for a thin outline
    };

    explicit GuitarView(QWidget *parent = nullptr);

    // The picture and where everything goes; resizes the window to the picture's size on screen.
    void showGuitar(const QImage &picture, const GuitarLayout &layout);
    const std::optional<GuitarLayout> &guitarLayout() const { return m_layout; }

    // Note marker `index` (string - 1) x (NumberFrets + 1) + fret; an index outside the
    // markers of the picture is ignored.
    void setMarker(int index, const Marker &marker);
    void hideAllMarkers();
    Marker marker(int index) const;
    void setLabelText(int i, const QString &text);

    QLabel *label(int i) const { return m_labels[static_cast<size_t>(i)]; }
    QToolButton *peg(int i) const { return m_pegs[static_cast<size_t>(i)]; }

    // A window rectangle in pixels from one in twips.
    static QRectF toPixels(const TwipRect &r);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void placeControls();

    QImage m_picture;
    std::optional<GuitarLayout> m_layout;
    std::vector<Marker> m_markers;
    std::array<QLabel *, 6> m_labels{};
    std::array<QToolButton *, 6> m_pegs{};
};
