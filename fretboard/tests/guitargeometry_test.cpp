#include "guitargeometry.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A small guitar, symmetric about y = 150 of a 1000 x 300 picture. With Factor 10 and ScaleSize 1
// a picture unit is one twip, which keeps the expected values readable.
QByteArray smallGuitar(int adjust = 0, int frets = 19)
{
    QByteArray t = "[Mirror]\r\nAdjust=" + QByteArray::number(adjust) +
                   "\r\n[Scale]\r\nFactor=10\r\n[Pegs]\r\n"
                   "0X=60\r\n1X=40\r\n2X=20\r\n3X=20\r\n4X=40\r\n5X=60\r\n"
                   "0Y=250\r\n1Y=255\r\n2Y=260\r\n3Y=-40\r\n4Y=-45\r\n5Y=-50\r\n"
                   "[Coords]\r\n1=100\r\n2=900\r\n3=80\r\n4=100\r\n5=200\r\n6=220\r\n"
                   "[Nut]\r\nPosition=100\r\n[Frets]\r\nNumber=" +
                   QByteArray::number(frets) + "\r\n";
    for (int f = 1; f <= frets; ++f)
        t += QByteArray::number(f) + '=' + QByteArray::number(f * 40) + "\r\n";
    return t;
}

class GuitarGeometryTest : public ::testing::Test
{
protected:
    GuitarDescription describe(const QByteArray &text)
    {
        const QString name = m_dir.filePath(QStringLiteral("guitar%1").arg(++m_count));
        QFile f(name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        f.close();
        return readGuitarDescription(name);
    }
    QTemporaryDir m_dir;
    int m_count = 0;
};

constexpr int kViews[4][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}}; // orientation, mirror

TEST_F(GuitarGeometryTest, ReadsEveryValue)
{
    const GuitarDescription d = describe(smallGuitar(3));
    EXPECT_TRUE(d.ok()) << d.error.toStdString();
    EXPECT_EQ(d.mirrorAdjust, 3);
    EXPECT_EQ(d.factor, 10);
    EXPECT_EQ(d.pegX[0], 60);
    EXPECT_EQ(d.pegY[5], -50);
    EXPECT_EQ(d.c[1], 100);
    EXPECT_EQ(d.c[6], 220);
    EXPECT_EQ(d.nutPosition, 100);
    ASSERT_EQ(d.numberFrets, 19);
    ASSERT_EQ(d.frets.size(), 19u);
    EXPECT_EQ(d.frets[18], 760);
}

TEST_F(GuitarGeometryTest, DamagedValuesAreNamedAndReadAsZero)
{
    const struct
    {
        QByteArray from, to;
        const char *named;
    } cases[] = {
        {"Factor=10", "Factor=", "Factor"},
        {"3=80", "3=80abc", "[Coords] 3"},
        {"Position=100", "Position=1e99", "Position"},
        {"7=280\r\n", "", "[Frets] 7"},
        {"Number=19", "Number=30", "outside 0..24"},
    };
    for (const auto &c : cases) {
        QByteArray text = smallGuitar();
        text.replace(c.from, c.to);
        const GuitarDescription d = describe(text);
        EXPECT_FALSE(d.ok()) << c.named;
        EXPECT_TRUE(d.error.contains(QLatin1String(c.named))) << d.error.toStdString();
    }
    QByteArray text = smallGuitar();
    text.replace("Number=19", "Number=30");
    EXPECT_EQ(describe(text).numberFrets, kMaxFrets);
    EXPECT_FALSE(describe("").ok()); // a missing file
    EXPECT_EQ(describe("").numberFrets, 0);
}

TEST_F(GuitarGeometryTest, DerivedValues)
{
    const GuitarDescription d = describe(smallGuitar());
    const GuitarLayout l(d, 1000, 300, 2.5, ScreenFactors{}, 1, 1);
    EXPECT_DOUBLE_EQ(l.baseScale(), 1.0);
    EXPECT_DOUBLE_EQ(l.pictureScale(), 2.5);
    EXPECT_EQ(l.shapeWidth(), 50);             // (200 - 100) x 2.5 / 5
    EXPECT_DOUBLE_EQ(l.middlePosition(), 375); // 500 - 250 / 2
    EXPECT_DOUBLE_EQ(l.vRight(), 2250);
    EXPECT_DOUBLE_EQ(l.vStringSpread(), 350);
    EXPECT_DOUBLE_EQ(l.vPickBottom(), 550); // string 1 where the picking area starts
    EXPECT_DOUBLE_EQ(l.nutPosition(), 250);
    EXPECT_EQ(l.windowWidth(), 2500);
    EXPECT_EQ(l.windowHeight(), 750);
    EXPECT_EQ(l.verticalAdjust(), 0);
    EXPECT_DOUBLE_EQ(l.capoWidth(), 50);
    EXPECT_DOUBLE_EQ(l.capoHeight(), 375);
    EXPECT_DOUBLE_EQ(l.labelFontSize(), 50 / 22.0);
    EXPECT_EQ(l.sourceRect(), QRectF(0, 0, 1000, 300));
    EXPECT_EQ(l.destinationX(), 0);
    EXPECT_EQ(l.destinationWidth(), 2500);

    const GuitarLayout left(d, 1000, 300, 2.5, ScreenFactors{}, -1, -1);
    EXPECT_EQ(left.sourceRect(), QRectF(0, 300, 1000, -300)); // from the bottom edge, upwards
    EXPECT_EQ(left.destinationX(), 2500);
    EXPECT_EQ(left.destinationWidth(), -2500);
}

TEST_F(GuitarGeometryTest, MarkersInTheFourViews)
{
    const GuitarDescription d = describe(smallGuitar());
    // String 1, fret 0 sits on the nut at (100, 200); string 3, fret 2 midway between the wires
    // at 140 and 180 (x = 160), where the string field runs from 98.5 to 201.5.
    for (const auto &v : kViews) {
        const GuitarLayout l(d, 1000, 300, 1, ScreenFactors{}, v[0], v[1]);
        const TwipRect open = l.marker(1, 0);
        EXPECT_EQ(open.width, 20);
        EXPECT_EQ(open.left, 100 - v[0] * 10);
        EXPECT_EQ(open.top, 200 - v[1] * 10);
        const QPointF expectOpen(v[0] == 1 ? 100 : 900, v[1] == 1 ? 200 : 100);
        EXPECT_EQ(l.onWindow(open).centre(), expectOpen) << v[0] << " " << v[1];
        const double spacing = std::nearbyint((201.5 - 98.5) / 5); // 21
        const QPointF expect(v[0] == 1 ? 160 : 840, v[1] == 1 ? 201.5 - 2 * spacing : 300 - (201.5 - 2 * spacing));
        EXPECT_EQ(l.onWindow(l.marker(3, 2)).centre(), expect) << v[0] << " " << v[1];
    }
}

TEST_F(GuitarGeometryTest, MirrorViewPutsStringOneWhereStringSixIsOnTheLap)
{
    const GuitarDescription d = describe(smallGuitar());
    const GuitarLayout lap(d, 1000, 300, 2, ScreenFactors{}, 1, 1);
    const GuitarLayout mirror(d, 1000, 300, 2, ScreenFactors{}, 1, -1);
    for (int f = 0; f <= 19; ++f) {
        const QPointF m = mirror.onWindow(mirror.marker(1, f)).centre();
        const QPointF l6 = lap.onWindow(lap.marker(6, f)).centre();
        const QPointF l1 = lap.onWindow(lap.marker(1, f)).centre();
        EXPECT_DOUBLE_EQ(m.x(), l6.x());
        EXPECT_NEAR(m.y(), l6.y(), 5.0) << f; // string spacing is made whole twips
        EXPECT_GT(l1.y(), l6.y());            // on the lap string 1 is at the bottom
        EXPECT_LT(m.y(), mirror.onWindow(mirror.marker(6, f)).centre().y());
    }
}

TEST_F(GuitarGeometryTest, MirrorAdjustShiftsEveryOverlayInTheMirrorViewOnly)
{
    const GuitarDescription plain = describe(smallGuitar(0));
    const GuitarDescription shifted = describe(smallGuitar(7));
    for (int mirror : {1, -1}) {
        const GuitarLayout a(plain, 1000, 300, 2, ScreenFactors{}, 1, mirror);
        const GuitarLayout b(shifted, 1000, 300, 2, ScreenFactors{}, 1, mirror);
        const double shift = mirror == -1 ? 14 : 0; // Adjust x PictureScale
        EXPECT_EQ(b.verticalAdjust(), shift);
        for (int i = 0; i < a.markerCount(); ++i)
            EXPECT_DOUBLE_EQ(b.markerByIndex(i).top, a.markerByIndex(i).top - shift);
        for (int i = 0; i < 6; ++i) {
            EXPECT_DOUBLE_EQ(b.peg(i).top, a.peg(i).top - shift);
            EXPECT_DOUBLE_EQ(b.label(i).top, a.label(i).top - shift);
            EXPECT_DOUBLE_EQ(b.peg(i).left, a.peg(i).left);
        }
    }
}

TEST_F(GuitarGeometryTest, NineteenFretsPlaceMarkersZeroTo119)
{
    const GuitarDescription d = describe(smallGuitar(0, 19));
    const GuitarLayout l(d, 1000, 300, 1, ScreenFactors{}, 1, 1);
    EXPECT_EQ(l.numberFrets(), 19);
    EXPECT_EQ(l.markerCount(), 120);
    EXPECT_EQ(GuitarLayout::markerIndex(6, 19, 19), 119);
    EXPECT_EQ(GuitarLayout::markerIndex(2, 0, 19), 20);
    EXPECT_EQ(l.markerByIndex(119), l.marker(6, 19));
    EXPECT_EQ(l.markerByIndex(20), l.marker(2, 0));
    // The last marker lies between wires 18 and 19.
    EXPECT_DOUBLE_EQ(l.marker(6, 19).centre().x(), 100 + (720 + 760) / 2.0);
}

TEST_F(GuitarGeometryTest, PegsAndLabels)
{
    const GuitarDescription d = describe(smallGuitar());
    // ShapeWidth 20: peg buttons 42 x 36, labels 30 x 20.
    const struct
    {
        int orientation, mirror, peg;
        TwipRect expect;
    } pegs[] = {
        {1, 1, 0, {60 - 21, 250, 42, 36}},  // below its point on the lap
        {1, 1, 5, {60 - 21, 14, 42, 36}},   // above its point (negative y)
        {1, -1, 0, {60 - 21, 286, 42, 36}}, // mirror: turned coordinates count upwards
        {1, -1, 5, {60 - 21, 50, 42, 36}},  {-1, 1, 0, {60 + 21, 250, 42, 36}},
    };
    for (const auto &p : pegs) {
        const GuitarLayout l(d, 1000, 300, 1, ScreenFactors{}, p.orientation, p.mirror);
        EXPECT_EQ(l.peg(p.peg), p.expect) << p.orientation << p.mirror << p.peg;
    }
    // On the window every peg button keeps touching its point from the same side of the guitar.
    const GuitarLayout lap(d, 1000, 300, 1, ScreenFactors{}, 1, 1);
    const GuitarLayout mirror(d, 1000, 300, 1, ScreenFactors{}, 1, -1);
    EXPECT_DOUBLE_EQ(mirror.onWindow(mirror.peg(0)).top, 300 - 250 - 36); // now above the headstock
    EXPECT_DOUBLE_EQ(lap.onWindow(lap.peg(0)).top, 250);

    for (const auto &v : kViews) {
        const GuitarLayout l(d, 1000, 300, 1, ScreenFactors{}, v[0], v[1]);
        for (int i = 0; i < 6; ++i) {
            const TwipRect r = l.onWindow(l.label(i));
            EXPECT_EQ(r.width, 30);
            EXPECT_EQ(r.height, 20);
            // Label i sits on string i + 1 at the nut, beside the nut on the headstock side.
            EXPECT_DOUBLE_EQ(r.centre().y(), l.onWindow(l.marker(i + 1, 0)).centre().y());
            const double nut = v[0] == 1 ? 100 : 900;
            EXPECT_DOUBLE_EQ(std::abs(r.centre().x() - nut), 35);
        }
    }
}

TEST_F(GuitarGeometryTest, UnequalScreenFactorsCropThePictureAndAdjustTheOverlays)
{
    const GuitarDescription d = describe(smallGuitar());
    const ScreenFactors screen{1.25, 1.0, 1.0, 1.0};
    // The window is as high as the picture at ScreenScale.Y, the picture is drawn at ScreenScale.X:
    // its middle 240 rows show, and the overlays move up by the 30 rows cut off at the top.
    EXPECT_EQ(GuitarLayout(d, 1000, 300, 1, screen, 1, 1).verticalAdjust(), 38); // 1.25 x 30 = 37.5, made integer
    for (const auto &v : kViews) {
        const GuitarLayout l(d, 1000, 300, 4, screen, v[0], v[1]);
        EXPECT_EQ(l.windowHeight(), 1200);
        EXPECT_EQ(l.verticalAdjust(), 150);
        EXPECT_DOUBLE_EQ(std::abs(l.sourceRect().height()), 240);
        for (int s = 1; s <= 6; ++s)
            for (int f : {0, 5, 19}) {
                // The marker's centre shows the picture point of the string at that fret.
                const QPointF p = l.windowToPicture(l.onWindow(l.marker(s, f)).centre());
                const double x = f == 0 ? 100 : (f * 40 + (f - 1) * 40) / 2.0 + 100;
                EXPECT_NEAR(p.x(), x, 1e-9);
                const double along = (x - 100) / 800;
                const double bottom = 200 + 20 * along, top = 100 - 20 * along;
                // String spacing is made whole twips: up to 2.5 twips, half a picture pixel here.
                EXPECT_NEAR(p.y(), bottom - (s - 1) * (bottom - top) / 5, 0.55) << s << " " << f;
            }
    }
}

TEST_F(GuitarGeometryTest, CoveringTheMainWindow)
{
    const GuitarDescription d = describe(smallGuitar());
    const ScreenFactors screen{};
    // 1000 x 300 picture at ScaleSize 2: 2000 x 600 twips.
    EXPECT_DOUBLE_EQ(GuitarLayout::coveringScaleSize(d, 1000, 300, 2, screen, 1500, 500), 2);  // larger: kept
    EXPECT_DOUBLE_EQ(GuitarLayout::coveringScaleSize(d, 1000, 300, 2, screen, 3000, 500), 3);  // wider window
    EXPECT_DOUBLE_EQ(GuitarLayout::coveringScaleSize(d, 1000, 300, 2, screen, 1500, 1200), 4); // taller window
    EXPECT_DOUBLE_EQ(GuitarLayout::coveringScaleSize(d, 1000, 300, 2, screen, 3000, 1500), 5); // both
    const GuitarLayout l(d, 1000, 300, 5, screen, 1, 1);
    EXPECT_GE(l.windowWidth(), 3000);
    EXPECT_EQ(l.windowHeight(), 1500);
}

} // namespace
