// Shows the chooser with a few sample chord pictures. With "--grab FILE" it saves a picture and
// quits.
#include "chdpics.h"

#include <QApplication>
#include <QPainter>
#include <QVBoxLayout>

using shapeDeck::chdPics;

namespace {

// A plain six-string diagram, like the ones the program draws into the slots.
QPixmap sampleDiagram(QSize size, const int (&frets)[6])
{
    // The pixmap is made at the slot's own size, so the slot draws it without scaling.
    QPixmap pixmap(size);
    pixmap.fill(QColor(0xc0, 0xc0, 0xc0));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // s is the spacing between the six strings and r, a third of it, is the marker radius. f
    // spaces the four fret lines down the height. For a 39 x 36 slot, s is 6.5, r about 2.17 and f
    // about 8.78.
    const double s = size.width() / 6.0;
    const double f = size.height() / 4.1;
    const double r = s / 3;
    p.fillRect(QRectF(0, 0, size.width(), size.height()), QColor(0xe0, 0xe0, 0xe0));
    p.setPen(Qt::black);
    for (int i = 0; i < 6; ++i)
        p.drawLine(QPointF(s / 2 + s * i, 0), QPointF(s / 2 + s * i, size.height()));
    // Each fret line is shifted down by r, which leaves room at the top for the open and muted
    // markers.
    for (int j = 0; j < 4; ++j)
        p.drawLine(QPointF(s / 2, r + f * j), QPointF(size.width() - s / 2, r + f * j));
    for (int i = 0; i < 6; ++i) {
        const double x = s / 2 + s * i;
        // A negative fret draws a short diagonal stroke at the top. Zero draws an open circle at
        // the top. A positive fret n draws a filled dot halfway between fret lines n-1 and n.
        if (frets[i] < 0) {
            p.drawLine(QPointF(x - r, 0), QPointF(x + r, 2 * r));
        } else if (frets[i] == 0) {
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(x, r), r, r);
        } else {
            p.setBrush(Qt::black);
            p.drawEllipse(QPointF(x, r + f * (frets[i] - 0.5)), r, r);
        }
    }
    return pixmap;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    // These are eight sample shapes. The ten slots reuse them through i % 8.
    const int shapes[][6] = {{-1, 3, 2, 0, 1, 0},  {3, 2, 0, 0, 0, 3}, {-1, 0, 2, 2, 2, 0}, {0, 2, 2, 1, 0, 0},
                             {-1, -1, 0, 2, 3, 2}, {1, 3, 3, 2, 1, 1}, {-1, 3, 3, 2, 1, 1}, {0, 2, 0, 1, 0, 0}};
    for (int variant = 0; variant < 3; ++variant) {
        auto *deck = new chdPics(&window);
        deck->setObjectName(QStringLiteral("chdPics"));
        // 3360 x 1455 twips at 15 twips per pixel is 224 x 97 pixels, doubled here to 448 x 194.
        deck->setFixedSize(3360 / 15 * 2, 1455 / 15 * 2);
        deck->setImageFraction(0.175f);
        deck->setVslVisible(true);
        deck->setMax(3);
        deck->setTickCount(4);
        deck->setValue(3);
        // Variant 0 shows all ten pictures, variant 1 only the first four, and variant 2 eight.
        const int shown = variant == 0 ? 10 : variant == 1 ? 4 : 8;
        for (int i = 0; i < chdPics::PictureCount; ++i) {
            shapeDeck::PictureSlot *slot = deck->StdImage(i);
            slot->setPicture(sampleDiagram(slot->size(), shapes[i % 8]));
            slot->setVisible(i < shown);
        }
        // BorderStyle 1 frames slot 0 in variant 1 and slot 2 in the other variants.
        deck->StdImage(variant == 1 ? 0 : 2)->setBorderStyle(1);
        if (variant == 1)
            deck->setCaption(QStringLiteral("Scroll for more >>"));
        if (variant == 2) {
            deck->setEnabled(false);
            deck->setCaption(QStringLiteral("Disabled"));
        }
        layout->addWidget(deck);
        if (variant == 0)
            deck->setFocus();
    }
    window.show();
    window.activateWindow();
    const QStringList args = app.arguments();
    const qsizetype grab = args.indexOf(QStringLiteral("--grab"));
    // If --grab is the last argument, with no file after it, the demo just runs interactively.
    if (grab >= 0 && grab + 1 < args.size()) {
        // Several event passes let layout and painting settle before the grab. The exit code is 0
        // if the file was saved and 1 if not.
        for (int i = 0; i < 5; ++i)
            app.processEvents();
        return window.grab().save(args.at(grab + 1)) ? 0 : 1;
    }
    return app.exec();
}
