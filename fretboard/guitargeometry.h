#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>

#include <array>
#include <vector>

// The description file of a guitar picture, as written (picture units, not yet scaled).
struct GuitarDescription
{
    int mirrorAdjust = 0; // "Mirror"/"Adjust"
    int factor = 0;       // "Scale"/"Factor": BaseScale = Factor / 10
    std::array<int, 6> pegX{};
    std::array<int, 6> pegY{}; // a negative y: the peg's button stands above its point
    std::array<int, 7> c{};    // c[1]..c[6] of "Coords"; c[0] unused
    int nutPosition = 0;
    int numberFrets = 0;
    std::vector<int> frets; // frets[f - 1]: x of fret wire f measured from the nut
    QString error;          // the first value that could not be read (empty when all were)

    bool ok() const { return error.isEmpty(); }
};

// Highest number of frets the fretboard can show.
constexpr int kMaxFrets = 24;

// Reads a description file. Every value is a whole number; a missing or unreadable value reads
// as 0 and the first such value is named in `error`. A fret count outside 0..24 is limited to
// that range (and reported); missing fret wires are reported.
GuitarDescription readGuitarDescription(const QString &fileName);

// Screen factors: X and Y adapt the designed 12000 x 9000 twip layout to the main window;
// PixelX and PixelY are 15 / twips per pixel (1 on this program's 15-twip pixel).
struct ScreenFactors
{
    double x = 1;
    double y = 1;
    double pixelX = 1;
    double pixelY = 1;
};

constexpr double kTwipsPerPixel = 15.0;

// A rectangle of the fretboard window in twips.
struct TwipRect
{
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    QPointF centre() const { return {left + width / 2, top + height / 2}; }
    bool operator==(const TwipRect &) const = default;
};

// Where everything goes on the fretboard window for one picture, size and view.
//
// The window is W x H twips. Positions of the overlays (markers, pegs, labels) are given, as
// the program computes them, in the window's turned coordinates: x runs from the left edge
// (right-handed) or from the right edge (left-handed, Orientation -1); y runs down from the top
// edge (lap view) or up from the bottom edge (mirror view, Mirror -1). A control at (left, top)
// in turned coordinates has its near corner there and extends right and down on the screen
// from the window point `toWindow`.
class GuitarLayout
{
public:
    GuitarLayout(const GuitarDescription &description, int pictureWidth, int pictureHeight, double scaleSize,
                 const ScreenFactors &screen, int orientation, int mirror);

    // The user's size is a minimum: the ScaleSize at which the picture covers the main window's
    // inner area (innerWidth x innerHeight twips), or scaleSize when it already does.
    static double coveringScaleSize(const GuitarDescription &description, int pictureWidth, int pictureHeight,
                                    double scaleSize, const ScreenFactors &screen, double innerWidth,
                                    double innerHeight);

    double scaleSize() const { return m_scaleSize; }
    double baseScale() const { return m_baseScale; }
    double pictureScale() const { return m_pictureScale; }
    int orientation() const { return m_orientation; }
    int mirror() const { return m_mirror; }
    int numberFrets() const { return m_numberFrets; }

    // Window size (twips) and the painting step: the picture's source rectangle (picture
    // pixels; a negative height turns it upside down) and the destination's left and width
    // (a negative width turns it left to right); the destination's top is 0 and height H.
    int windowWidth() const { return m_w; }
    int windowHeight() const { return m_h; }
    double inverseX() const { return m_invX; }
    double inverseY() const { return m_invY; }
    QRectF sourceRect() const { return m_source; }
    int destinationX() const { return m_destX; }
    int destinationWidth() const { return m_destWidth; }
    int verticalAdjust() const { return m_verticalAdjust; }

    // Scaled description values (twips).
    double c(int k) const { return m_c[static_cast<size_t>(k)]; }
    double nutPosition() const { return m_nutPosition; }
    double wireX(int fret) const; // 0 = the nut (C1)
    int shapeWidth() const { return m_shapeWidth; }
    double middlePosition() const { return m_middlePosition; }
    double vRight() const { return m_c[2]; }
    double vStringSpread() const { return m_stringSpread; }
    double vPickBottom() const { return m_pickBottom; }

    // Note markers: index (string - 1) x (NumberFrets + 1) + fret.
    int markerCount() const { return 6 * (m_numberFrets + 1); }
    static int markerIndex(int string, int fret, int numberFrets) { return (string - 1) * (numberFrets + 1) + fret; }
    TwipRect marker(int string, int fret) const;
    TwipRect markerByIndex(int index) const;
    // Capo bar size (its place comes from the markers at the capo fret).
    double capoWidth() const { return m_shapeWidth; }
    double capoHeight() const { return m_stringSpread + m_shapeWidth / 2.0; }
    // Tuning pegs Spin1(0..5) and string labels Label1(0..5) (string i + 1).
    TwipRect peg(int i) const;
    TwipRect label(int i) const;
    double labelFontSize() const { return m_shapeWidth / 22.0; }

    // Turned coordinates to window twips (origin top left, y down), and a control's rectangle
    // on the window.
    QPointF toWindow(QPointF turned) const;
    TwipRect onWindow(const TwipRect &turned) const;
    // The picture pixel painted at a window point (twips, origin top left).
    QPointF windowToPicture(QPointF window) const;

private:
    double stringY(int string, double x) const;

    double m_scaleSize, m_baseScale, m_pictureScale;
    ScreenFactors m_screen;
    int m_orientation, m_mirror;
    int m_numberFrets;
    int m_pictureWidth, m_pictureHeight;
    int m_w = 0, m_h = 0;
    double m_invX = 0, m_invY = 0;
    QRectF m_source;
    int m_destX = 0, m_destWidth = 0;
    int m_verticalAdjust = 0;
    std::array<double, 7> m_c{};
    std::array<double, 6> m_pegX{}, m_pegY{};
    double m_nutPosition = 0;
    std::vector<double> m_wires; // absolute x of wires 0..NumberFrets
    int m_shapeWidth = 0;
    double m_middlePosition = 0, m_stringSpread = 0, m_pickBottom = 0;
};
