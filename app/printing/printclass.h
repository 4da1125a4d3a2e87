#pragma once

#include "chorddiagram.h"

#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <optional>

class QPainter;

// What a printed page or clipboard picture shows, gathered from the windows by the caller.
// Positions and sizes are twips (15 to a screen pixel), as the windows lay them out.

// A chord picture on a page: as the screen shows it and, when known, the diagram it shows, which a
// finer target draws again at its own resolution.
struct PagePicture
{
    QImage screen;
    std::optional<ChordDiagram> diagram;
};

// The header line over both pages: the song's name (only with the sequence) and the tuning.
struct PageHeader
{
    QString songName; // empty: not shown
    QString tuning;   // the tuning description, "(" included
};

// The guitar page: the fretboard window as it is shown, the chord label, the capo bar and the
// chosen chord shapes.
struct GuitarPage
{
    QSizeF size; // the fretboard window's size
    // Paints the fretboard window (picture, markers and string labels) in its own pixels.
    std::function<void(QPainter &)> paintGuitar;
    QRectF capoBar; // empty: no capo
    QString chordLabel;
    PageHeader header;
    PagePicture chosen;        // the chosen chord shape (Library chords) or stored chord; null: none
    QList<PagePicture> others; // the other shapes shown beside it (Library chords)
    QString otherShapesLabel;  // written before the other shapes
    QString footNote;
    double fontScale = 1.0; // the vertical screen factor
};

// The sequence page: the song's cells as a grid of stored-chord pictures.
struct SequencePage
{
    struct Cell
    {
        QPointF at; // top left, below the header
        PagePicture picture;
    };
    QSizeF size;
    QSizeF pictureSize; // a stored-chord picture's size
    PageHeader header;
    QList<Cell> cells;
    QString footNote;
    double fontScale = 1.0;
};

// Draws the page image onto a drawing target: a printer or a picture for the clipboard. The
// painter is scaled from twips to the target's device pixels, so text, lines and the chord
// diagrams are drawn at the target's resolution (a 600-dpi page is as sharp as the printer
// allows); fonts are sized in twips so that they keep their size on every target.
class PrintClass
{
public:
    static constexpr double kTwipsPerPixel = 15.0;
    static constexpr double kTwipsPerPoint = 20.0;

    // Draws the page on `p`, whose coordinates are twips; `devicePixelsPerTwip` tells how many
    // device pixels a twip covers (the fretboard window and the chord diagrams are drawn at that
    // resolution).
    static void drawGuitarPage(QPainter &p, const GuitarPage &page, double devicePixelsPerTwip);
    static void drawSequencePage(QPainter &p, const SequencePage &page, double devicePixelsPerTwip);

    // The page as a picture of its size on screen (one pixel for 15 twips).
    static QImage guitarPicture(const GuitarPage &page);
    static QImage sequencePicture(const SequencePage &page);

    // The transform that fits a page of `pageTwips` centred on the top of a paper area of
    // `paperPixels` device pixels, keeping its proportions; scale() is device pixels per twip.
    static QTransform fitToPaper(const QSizeF &pageTwips, const QRectF &paperPixels);

private:
    // The header line starting at x (twips) on the line at the top; returns the y below it.
    static double drawHeader(QPainter &p, const PageHeader &header, double x, double fontScale);
    static void drawFootNote(QPainter &p, const QSizeF &page, const QString &text, double fontScale);
};
