// The shipped guitar pictures: every description file fits its picture, and the note markers
// the program places from it land on the drawn strings between the drawn fret wires.
#include "guitardesign.h"
#include "guitargeometry.h"
#include "shippeddata.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>

namespace {

QString guitarFolder()
{
    return shippedFile(QStringLiteral("guitar"));
}

// The description files: the files of the guitar folder without an extension.
QStringList descriptionNames()
{
    QStringList names;
    for (const QFileInfo &f : QDir(guitarFolder()).entryInfoList(QDir::Files))
        if (f.suffix().isEmpty())
            names << f.fileName();
    return names;
}

constexpr int kViews[4][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

TEST(GuitarPictures, TheDefaultAndTheOtherGuitarsAreShipped)
{
    const QStringList names = descriptionNames();
    EXPECT_TRUE(names.contains(QStringLiteral("acoustic1")));
    EXPECT_GE(names.size(), 3);
    for (const char *preview :
         {"preview_right_lap.png", "preview_right_mirror.png", "preview_left_lap.png", "preview_left_mirror.png"}) {
        const QImage image(QDir(guitarFolder()).filePath(QString::fromLatin1(preview)));
        EXPECT_FALSE(image.isNull()) << preview;
    }
}

TEST(GuitarPictures, EveryDescriptionFitsItsPicture)
{
    for (const QString &name : descriptionNames()) {
        SCOPED_TRACE(name.toStdString());
        const GuitarDescription d = readGuitarDescription(QDir(guitarFolder()).filePath(name));
        ASSERT_TRUE(d.ok()) << d.error.toStdString();
        const QImage picture(QDir(guitarFolder()).filePath(name + QStringLiteral(".jpg")));
        ASSERT_FALSE(picture.isNull());
        const int w = picture.width(), h = picture.height();
        EXPECT_GT(d.factor, 0);
        EXPECT_GE(d.numberFrets, 19);
        EXPECT_LE(d.numberFrets, 24);
        ASSERT_EQ(static_cast<int>(d.frets.size()), d.numberFrets);
        // The string field: nut left of the far end, string 6 above string 1 at both ends.
        const auto &c = d.c;
        EXPECT_GT(c[1], 0);
        EXPECT_LT(c[1], c[2]);
        EXPECT_LE(c[2], w);
        for (int k : {3, 4, 5, 6}) {
            EXPECT_GT(c[static_cast<size_t>(k)], 0);
            EXPECT_LT(c[static_cast<size_t>(k)], h);
        }
        EXPECT_LT(c[4], c[5]);
        EXPECT_LT(c[3], c[6]);
        EXPECT_GE(c[6] - c[3], c[5] - c[4]); // the strings spread towards the body
        EXPECT_GE((c[5] - c[4]) / 5, 15);    // room for a marker per string
        EXPECT_GT(d.nutPosition, 0);
        EXPECT_LT(d.nutPosition, c[2]);
        // Fret wires strictly increasing, all inside the string field.
        int previous = 0;
        for (int f = 1; f <= d.numberFrets; ++f) {
            const int x = d.frets[static_cast<size_t>(f - 1)];
            EXPECT_GT(x, previous) << "wire " << f;
            previous = x;
        }
        EXPECT_LT(c[1] + previous, c[2]);
        // Pegs inside the picture, and in every view the peg buttons, string labels and note
        // markers stay on the window.
        for (int i = 0; i < 6; ++i) {
            EXPECT_GT(d.pegX[static_cast<size_t>(i)], 0);
            EXPECT_LT(d.pegX[static_cast<size_t>(i)], c[1]);
            EXPECT_GT(std::abs(d.pegY[static_cast<size_t>(i)]), 0);
            EXPECT_LT(std::abs(d.pegY[static_cast<size_t>(i)]), h);
        }
        for (const auto &v : kViews) {
            const GuitarLayout l(d, w, h, 2, ScreenFactors{}, v[0], v[1]);
            auto inside = [&](const TwipRect &r) {
                return r.left >= 0 && r.top >= 0 && r.left + r.width <= l.windowWidth() &&
                       r.top + r.height <= l.windowHeight();
            };
            for (int i = 0; i < 6; ++i) {
                EXPECT_TRUE(inside(l.onWindow(l.peg(i)))) << "peg " << i;
                EXPECT_TRUE(inside(l.onWindow(l.label(i)))) << "label " << i;
            }
            for (int m = 0; m < l.markerCount(); ++m)
                EXPECT_TRUE(inside(l.onWindow(l.markerByIndex(m)))) << "marker " << m;
        }
    }
}

// For each shipped guitar in each view, at the default size, a larger size and unequal screen
// factors: the centre of the marker of string s, fret f shows the picture point on the drawn
// string s, on the nut for fret 0 and midway between wires f - 1 and f otherwise. The drawn
// geometry comes from the generator that painted the pictures.
TEST(GuitarPictures, MarkersLandOnTheDrawnStringsBetweenTheDrawnWires)
{
    const ScreenFactors screens[] = {{}, {1.6, 1.6, 1, 1}, {1.25, 1.0, 1, 1}};
    for (const QString &name : guitarDesignNames()) {
        const DesignGeometry drawn = designGeometry(guitarDesign(name));
        const GuitarDescription d = readGuitarDescription(QDir(guitarFolder()).filePath(name));
        ASSERT_TRUE(d.ok()) << d.error.toStdString();
        for (const ScreenFactors &screen : screens)
            for (double scale : {2.0, 3.3})
                for (const auto &v : kViews) {
                    SCOPED_TRACE(QStringLiteral("%1 scale %2 screen %3/%4 view %5/%6")
                                     .arg(name)
                                     .arg(scale)
                                     .arg(screen.x)
                                     .arg(screen.y)
                                     .arg(v[0])
                                     .arg(v[1])
                                     .toStdString());
                    const GuitarLayout l(d, drawn.width, drawn.height, scale, screen, v[0], v[1]);
                    // A twip of rounding in the string spacing and the vertical adjustment,
                    // in picture pixels.
                    const double tolerance = 0.25 + 3.0 / (screen.x * l.pictureScale());
                    for (int s = 1; s <= 6; ++s)
                        for (int f = 0; f <= l.numberFrets(); ++f) {
                            const QPointF p = l.windowToPicture(l.onWindow(l.marker(s, f)).centre());
                            if (f == 0) {
                                EXPECT_NEAR(p.x(), drawn.wireX(0), 1e-6);
                            } else {
                                EXPECT_GT(p.x(), drawn.wireX(f - 1)) << s << "/" << f;
                                EXPECT_LT(p.x(), drawn.wireX(f)) << s << "/" << f;
                                EXPECT_NEAR(p.x(), (drawn.wireX(f - 1) + drawn.wireX(f)) / 2.0, 1e-6);
                            }
                            ASSERT_NEAR(p.y(), drawn.stringY(s, p.x()), tolerance) << s << "/" << f;
                        }
                    // Each peg button covers its tuning key.
                    for (int i = 0; i < 6; ++i) {
                        const TwipRect r = l.onWindow(l.peg(i));
                        const QPointF a = l.windowToPicture({r.left, r.top});
                        const QPointF b = l.windowToPicture({r.left + r.width, r.top + r.height});
                        const QRectF button = QRectF(a, b).normalized();
                        const QPointF key(drawn.pegX[static_cast<size_t>(i)], drawn.keyCentreY[static_cast<size_t>(i)]);
                        EXPECT_TRUE(button.adjusted(-1, -1, 1, 1).contains(key)) << "peg " << i;
                    }
                }
    }
}

} // namespace
