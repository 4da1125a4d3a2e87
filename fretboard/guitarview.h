#pragma once

#include "errorclass.h"
#include "guitargeometry.h"
#include "guitargraphics.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

#include <array>
#include <future>
#include <optional>

class DialogueService;
class Guitar;
class QToolButton;
class StringTable;

// A guitar picture file read on a thread of its own, ahead of the display that shows it.
class GuitarPicturePreload : public PicturePreload
{
public:
    // Starts reading the file.
    explicit GuitarPicturePreload(QString path);
    const QString &path() const { return m_path; }
    // Waits until the file is read.
    void wait() const { m_picture.wait(); }
    // The picture read (null when the file could not be read); waits for it.
    QImage picture() const { return m_picture.get(); }

private:
    QString m_path;
    std::shared_future<QImage> m_picture;
};

// The fretboard window Guitar: the guitar picture turned for the view, with the note markers
// Shape2(i) and the string labels Label1(0..5) of a Guitar painted over it, and the tuning pegs
// Spin1(0..5) as buttons. Sizes and positions are twips (15 to a pixel). The picture is scaled
// and turned once when it is shown, so a repaint only copies it.
class GuitarView : public QWidget
{
    Q_OBJECT
public:
    explicit GuitarView(Guitar &guitar, QWidget *parent = nullptr);

    enum class DisplayResult { Shown, DescriptionDamaged, PictureFailed };
    // Full redisplay: loads the chosen picture ("jpg", else "bmp"), sizes it to cover a main
    // window of innerWidth x innerHeight twips (the user's size is a minimum), paints it for the
    // view and places markers, pegs and labels. PictureFailed: nothing could be loaded and the
    // picture name went back to the default (see reportPictureFailure). DescriptionDamaged: shown,
    // but a value of the description file could not be read (descriptionError says which).
    DisplayResult DisplayGuitar(GuitarGraphics &graphics, double innerWidth, double innerHeight,
                                const ScreenFactors &screen);
    QString descriptionError() const { return m_descriptionError; }
    // The error of a guitar picture that cannot be loaded.
    static RuntimeError pictureError(const QString &pictureName);
    // The error report and the "Re-load the program" warning after PictureFailed.
    static void reportPictureFailure(DialogueService &dialogues, const StringTable &strings,
                                     const QString &pictureName);
    // Starts reading the picture the next DisplayGuitar with these settings loads first, so that
    // it is ready when the guitar is displayed (the start-up builds the main window meanwhile).
    static void preloadPicture(GuitarGraphics &graphics);

    // The picture and where everything goes; resizes the window to the picture's size on screen.
    void showGuitar(const QImage &picture, const GuitarLayout &layout);
    // The painted window's colour at (100, 100) twips.
    QColor backgroundColour() const;
    // Moves the window so that the string field is centred in a main window of that inner height.
    void setTop(double innerHeight);

    Guitar &guitar() const { return m_guitar; }
    QToolButton *peg(int i) const { return m_pegs[size_t(i)]; }
    // The picture as scaled and turned for the window.
    const QImage &scaledPicture() const { return m_scaled; }
    // Paints the whole window (picture, markers, labels) on any painter (window, image, printer).
    void paintGuitar(QPainter &p) const;

    // A window rectangle in pixels from one in twips.
    static QRectF toPixels(const TwipRect &r);
    // The string labels Label1(0..5) shown (the Sequencer hides them).
    void setLabelsShown(bool shown);
    bool labelsShown() const { return m_labelsShown; }
    // Which label Label1(i) is at a window point (pixels), -1 for none.
    int labelAt(QPointF pixel) const;

signals:
    // After a DisplayGuitar: the back colour for the main window and its tab control.
    void backgroundColourChanged(const QColor &colour);
    // After a DisplayGuitar: the capo bar, print footnotes and a chord tool's redraw follow.
    void guitarDisplayed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeControls();
    QPointF turnedTwips(QPointF pixel) const;

    Guitar &m_guitar;
    QImage m_scaled;
    std::array<QToolButton *, 6> m_pegs{};
    QString m_descriptionError;
    bool m_labelsShown = true;
};
