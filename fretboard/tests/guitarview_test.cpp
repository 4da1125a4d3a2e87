#include "guitardesign.h"
#include "guitarview.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

QString guitarFolder()
{
    const QString env = qEnvironmentVariable("TBN_SOURCE_DATA_DIR");
    return (env.isEmpty() ? QStringLiteral(TBN_SOURCE_DATA_DIR) : env) + QStringLiteral("/guitar");
}

QApplication &app()
{
    static int argc = 1;
    static char name[] = "fretboard_view_tests";
    static char *argv[] = {name, nullptr};
    static QApplication a(argc, argv);
    return a;
}

int brightness(QRgb c)
{
    return (qRed(c) + qGreen(c) + qBlue(c)) / 3;
}

// The acoustic guitar in all four views: the picture is turned as the view asks, and the
// markers, labels and pegs sit where the layout puts them.
TEST(GuitarView, PaintsThePictureAndMarkersInTheFourViews)
{
    app();
    const QString name = QStringLiteral("acoustic1");
    const QImage picture(QDir(guitarFolder()).filePath(name + QStringLiteral(".jpg")));
    ASSERT_FALSE(picture.isNull());
    const GuitarDescription d = readGuitarDescription(QDir(guitarFolder()).filePath(name));
    ASSERT_TRUE(d.ok());
    const DesignGeometry drawn = designGeometry(guitarDesign(name));
    const int views[4][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    const char *names[4] = {"right_lap", "right_mirror", "left_lap", "left_mirror"};
    for (int v = 0; v < 4; ++v) {
        SCOPED_TRACE(names[v]);
        const GuitarLayout layout(d, picture.width(), picture.height(), 2, ScreenFactors{}, views[v][0], views[v][1]);
        GuitarView view;
        view.showGuitar(picture, layout);
        const int n = layout.numberFrets();
        // A C major chord: string 2 fret 3 red, string 3 fret 2 green, string 5 fret 1 yellow (filled);
        // the other chord tones outlined.
        view.setMarker(GuitarLayout::markerIndex(2, 3, n), {QColor(255, 0, 0), true, true, 2});
        view.setMarker(GuitarLayout::markerIndex(3, 2, n), {QColor(0, 255, 0), true, true, 2});
        view.setMarker(GuitarLayout::markerIndex(5, 1, n), {QColor(255, 255, 0), true, true, 2});
        view.setMarker(GuitarLayout::markerIndex(4, 0, n), {QColor(0, 255, 0), true, false, 2});
        view.setMarker(GuitarLayout::markerIndex(6, 0, n), {QColor(255, 255, 255), true, false, 2});
        view.setMarker(GuitarLayout::markerIndex(1, 8, n), {QColor(255, 0, 255), true, false, 1});
        view.setMarker(1000, {QColor(0, 0, 255), true, true, 2}); // outside: ignored
        const QStringList notes = {QStringLiteral("X"), QStringLiteral("C"), QStringLiteral("E"),
                                   QStringLiteral("G"), QStringLiteral("C"), QStringLiteral("E")};
        for (int i = 0; i < 6; ++i)
            view.setLabelText(i, notes[i]);
        const QImage shot = view.grab().toImage();
        const QString dir = qEnvironmentVariable("TBN_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            shot.save(QDir(dir).filePath(QStringLiteral("guitarview_%1.png").arg(QLatin1String(names[v]))));
        EXPECT_EQ(shot.width(), qRound(layout.windowWidth() / 15.0));

        auto at = [&](const TwipRect &twips) {
            const QPointF c = GuitarView::toPixels(layout.onWindow(twips)).center();
            return shot.pixel(static_cast<int>(c.x()), static_cast<int>(c.y()));
        };
        EXPECT_EQ(at(layout.marker(2, 3)), qRgb(255, 0, 0));
        EXPECT_EQ(at(layout.marker(3, 2)), qRgb(0, 255, 0));
        EXPECT_EQ(at(layout.marker(5, 1)), qRgb(255, 255, 0));
        EXPECT_NE(at(layout.marker(4, 0)), qRgb(0, 255, 0)); // outlined: the picture shows inside

        // The picture is turned: the inlay at fret 5 is bright, the board at fret 4 dark.
        auto pictureAt = [&](double x, double y) {
            // The window pixel that shows picture point (x, y).
            double wx = x * layout.pictureScale();
            double wy = y * layout.pictureScale();
            if (views[v][0] == -1)
                wx = layout.windowWidth() - wx;
            if (views[v][1] == -1)
                wy = layout.windowHeight() - wy;
            return shot.pixel(static_cast<int>(wx / 15), static_cast<int>(wy / 15));
        };
        const double yc = (drawn.stringY(3, 300) + drawn.stringY(4, 300)) / 2;
        EXPECT_GT(brightness(pictureAt((drawn.wireX(4) + drawn.wireX(5)) / 2.0, yc)), 190);
        EXPECT_LT(brightness(pictureAt((drawn.wireX(3) + drawn.wireX(4)) / 2.0, yc)), 110);

        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(view.label(i)->objectName(), QStringLiteral("Label1(%1)").arg(i));
            EXPECT_EQ(QRectF(view.label(i)->geometry()).center().y(),
                      QRectF(GuitarView::toPixels(layout.onWindow(layout.marker(i + 1, 0))).toRect()).center().y());
            EXPECT_EQ(view.peg(i)->geometry(), GuitarView::toPixels(layout.onWindow(layout.peg(i))).toRect());
        }
    }
}

} // namespace
