#pragma once

class MDIForm1;
class QWidget;
class SettingsStore;

// Factors that adapt the designed 12000 x 9000 twips window to the screen and to the main
// window's width, and the re-layout of the main window from the layout captured at start-up.
class ScreenScale
{
public:
    // Factors for the main window's screen and the context's FormWidth / FullFormWidth.
    explicit ScreenScale(const MDIForm1 &window);
    // Factors from plain figures (screen size in twips, widths in twips, twips per pixel).
    ScreenScale(double screenWidth, double screenHeight, double formWidth, double fullFormWidth, double twipsPerPixelX,
                double twipsPerPixelY);

    double ratio() const { return m_ratio; }
    double X() const { return m_x; }
    double Y() const { return m_y; }
    double PixelX() const { return m_pixelX; }
    double PixelY() const { return m_pixelY; }
    // Font sizes for printing and chord diagrams follow the vertical factor.
    double fontScale() const { return m_y; }

    // Twips per logical pixel of a widget's screen (15 on a 96 dots-per-inch screen).
    static double twipsPerPixelX(const QWidget *widget);
    static double twipsPerPixelY(const QWidget *widget);

    // Rescales every control of the main window by X and Y.
    void ResizeControlsOn(MDIForm1 &window) const;
    // Rescales a secondary window as it loads: the window and the controls it places by hand by X
    // and Y, fixed sizes too, and every font by the font scale. Controls in a layout follow their
    // fonts; the inner parts of lists, combo boxes and the like are left to them.
    void ResizeControlsOn(QWidget &window) const;
    // Stores the designed place of every control (the layout capture of the start-up).
    static void captureLayout(MDIForm1 &window, SettingsStore &settings);
    // Re-lays the main window out from the captured layout times ratio; a control without a
    // captured size keeps its place.
    void ResizeMDIForm(MDIForm1 &window) const;
    // Swaps the string controls top to bottom and stores the guitar view (-1 mirror, 1 lap).
    static void Mirror(MDIForm1 &window, bool mirrored);

private:
    double m_ratio = 1, m_x = 1, m_y = 1, m_pixelX = 1, m_pixelY = 1;
};

// The work done 500 milliseconds after the last resize of the main window.
class FormResizeClass
{
public:
    static void Activate(MDIForm1 &window);
};

// Window placement: topmost windows, the front child window and rounded window shapes.
class WindowPosClass
{
public:
    static void BringToFront(QWidget *window);
    // Brings a child window to the front or sends it back; while in front, the guitar area is
    // disabled in Designer chords and Chord matcher.
    static void SetFrontChild(MDIForm1 &main, QWidget *child, bool front);
    // Rounded-rectangle shape with a corner ellipse of 15 x factor pixels; without the bottom,
    // the shape reaches 1.2 times the height so only the top corners are rounded.
    static void roundCorners(QWidget *window, double factor, bool includeBottom);
};
