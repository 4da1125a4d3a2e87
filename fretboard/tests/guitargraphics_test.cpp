/*
 * Checks how GuitarGraphics reads its settings at construction, checks and saves new values, emits
 * its signals, picks a picture file and grows its scale so the layout covers a window. Each test
 * points user-scope QSettings at an empty temporary folder, makes a SettingsStore over it, and
 * writes two description files into a second temporary folder. Every GuitarGraphics is then built
 * over that store and folder, so each test starts with nothing saved.
 */
#include "guitargraphics.h"
#include "settingsstore.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Settings sections; the keys read and written by the tests below live under these two.
const QString kFile = QStringLiteral("Guitar File");
const QString kSize = QStringLiteral("Guitar size");

// Settings and a guitar folder in fresh temporary folders.
class GuitarGraphicsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_settingsDir.isValid());
        ASSERT_TRUE(m_folder.isValid());
        // Redirecting user-scope native settings keeps the tests away from the real settings; the
        // store must be made after this call.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir.path());
        m_storeOwner = std::make_unique<SettingsStore>();
        // The two guitars differ in fret count (20 and 19), so numberFrets shows which description
        // was read.
        writeDescription(QStringLiteral("acoustic1"), 20);
        writeDescription(QStringLiteral("small"), 19);
    }
    // ASSERT_TRUE in this void helper only returns from the helper; the test itself goes on.
    void writeDescription(const QString &name, int frets)
    {
        QFile f(QDir(m_folder.path()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray t = "[Mirror]\r\nAdjust=0\r\n[Scale]\r\nFactor=38\r\n[Coords]\r\n1=100\r\n2=900\r\n3=80\r\n4=100\r\n"
                       "5=200\r\n6=220\r\n[Nut]\r\nPosition=100\r\n[Pegs]\r\n";
        for (int i = 0; i < 6; ++i)
            t += QByteArray::number(i) + "X=50\r\n" + QByteArray::number(i) + "Y=40\r\n";
        t += "[Frets]\r\nNumber=" + QByteArray::number(frets) + "\r\n";
        // Wires at 30, 60, … twips, so 20 frets end at 600.
        for (int k = 1; k <= frets; ++k)
            t += QByteArray::number(k) + '=' + QByteArray::number(k * 30) + "\r\n";
        f.write(t);
    }
    QString saved(const QString &section, const QString &key)
    {
        return store().get(section, key, QStringLiteral("<none>"));
    }

    QTemporaryDir m_settingsDir, m_folder;
    std::unique_ptr<SettingsStore> m_storeOwner; // made after the settings path is set
    SettingsStore &store() { return *m_storeOwner; }
};

TEST_F(GuitarGraphicsTest, DefaultsAtCreation)
{
    GuitarGraphics g(store(), m_folder.path());
    EXPECT_EQ(g.GuitarFile(), QStringLiteral("acoustic1")); // "Acoustic1", kept in lower case
    EXPECT_EQ(g.ScaleSize(), 2);
    EXPECT_EQ(g.Orientation(), 1);
    EXPECT_EQ(g.Mirror(), 1);
    EXPECT_TRUE(g.description().ok()) << g.description().error.toStdString();
    EXPECT_EQ(g.description().numberFrets, 20);
}

TEST_F(GuitarGraphicsTest, ScaleFactorOutsideOneToFourBecomesTwo)
{
    // Values below 1, above 4, negative or not a number read as 2; "1" and "4" show both bounds
    // are kept.
    const struct
    {
        const char *stored;
        double expect;
    } cases[] = {{"0.5", 2}, {"7", 2}, {"abc", 2}, {"", 2}, {"1", 1}, {"3.25", 3.25}, {"4", 4}, {"-3", 2}};
    for (const auto &c : cases) {
        // Each case overwrites the same key and a fresh GuitarGraphics reads it while being built.
        store().save(kSize, QStringLiteral("Scale factor"), QString::fromLatin1(c.stored));
        GuitarGraphics g(store(), m_folder.path());
        EXPECT_EQ(g.ScaleSize(), c.expect) << c.stored;
    }
}

TEST_F(GuitarGraphicsTest, StoredSettingsAreRead)
{
    // The padding and capital letter show the stored name is trimmed and made lower case before
    // use.
    store().save(kFile, QStringLiteral("GuitarF"), QStringLiteral("  Small "));
    store().save(kFile, QStringLiteral("Mirror"), QStringLiteral("-1"));
    store().save(kSize, QStringLiteral("Left handed"), QStringLiteral("-1"));
    GuitarGraphics g(store(), m_folder.path());
    EXPECT_EQ(g.GuitarFile(), QStringLiteral("small"));
    EXPECT_EQ(g.Mirror(), -1);
    EXPECT_EQ(g.Orientation(), -1);
    EXPECT_EQ(g.description().numberFrets, 19);

    // Neither "0" nor "x" is -1, so both views read back as 1.
    store().save(kSize, QStringLiteral("Left handed"), QStringLiteral("0"));
    store().save(kFile, QStringLiteral("Mirror"), QStringLiteral("x"));
    GuitarGraphics h(store(), m_folder.path());
    EXPECT_EQ(h.Orientation(), 1);
    EXPECT_EQ(h.Mirror(), 1);
}

TEST_F(GuitarGraphicsTest, WritingScaleSizeZeroChangesNothing)
{
    GuitarGraphics g(store(), m_folder.path());
    // Non-positive sizes leave both the value and the store untouched.
    for (double ignored : {0.0, -1.0}) {
        g.setScaleSize(ignored);
        EXPECT_EQ(g.ScaleSize(), 2);
        EXPECT_EQ(saved(kSize, QStringLiteral("Scale factor")), QStringLiteral("<none>"));
    }
    g.setScaleSize(2.5);
    EXPECT_EQ(g.ScaleSize(), 2.5);
    EXPECT_EQ(saved(kSize, QStringLiteral("Scale factor")), QStringLiteral("2.5"));
}

TEST_F(GuitarGraphicsTest, OrientationTakesOnlyPlusOrMinusOne)
{
    GuitarGraphics g(store(), m_folder.path());
    QSignalSpy spy(&g, &GuitarGraphics::orientationChanged);
    // Values other than 1 and -1 change nothing, save nothing and emit no signal.
    g.setOrientation(0);
    g.setOrientation(2);
    EXPECT_EQ(g.Orientation(), 1);
    EXPECT_EQ(saved(kSize, QStringLiteral("Left handed")), QStringLiteral("<none>"));
    EXPECT_EQ(spy.count(), 0);
    g.setOrientation(-1);
    EXPECT_EQ(g.Orientation(), -1);
    EXPECT_EQ(saved(kSize, QStringLiteral("Left handed")), QStringLiteral("-1"));
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(GuitarGraphicsTest, MirrorIsPassedOn)
{
    GuitarGraphics g(store(), m_folder.path());
    QSignalSpy spy(&g, &GuitarGraphics::mirrorChanged);
    g.setMirror(0);
    EXPECT_EQ(spy.count(), 0);
    // The accepted value is emitted once, carrying -1 as its argument.
    g.setMirror(-1);
    EXPECT_EQ(g.Mirror(), -1);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), -1);
}

TEST_F(GuitarGraphicsTest, GetImageSelectsAndConsolidateSaves)
{
    GuitarGraphics g(store(), m_folder.path());
    QSignalSpy frets(&g, &GuitarGraphics::numberFretsRead);
    // GetImage only selects the name; saving waits for Consolidate.
    g.GetImage(QStringLiteral(" SMALL\t"));
    EXPECT_EQ(g.GuitarFile(), QStringLiteral("small"));
    EXPECT_EQ(saved(kFile, QStringLiteral("GuitarF")), QStringLiteral("<none>"));
    // Consolidate(250) gives ScaleSize 2.5, saves the selected name and reads the description
    // again, emitting numberFretsRead with its 19 frets.
    g.Consolidate(250);
    EXPECT_EQ(g.ScaleSize(), 2.5);
    EXPECT_EQ(saved(kFile, QStringLiteral("GuitarF")), QStringLiteral("small"));
    EXPECT_EQ(g.description().numberFrets, 19); // read again for the new picture
    ASSERT_GE(frets.count(), 1);
    EXPECT_EQ(frets.last().at(0).toInt(), 19);
}

TEST_F(GuitarGraphicsTest, PictureFallsBackFromJpgToBmpThenToTheDefault)
{
    GuitarGraphics g(store(), m_folder.path());
    g.GetImage(QStringLiteral("small"));
    QStringList tried;
    // only(ext) builds a predicate that records each file name asked about and accepts just paths
    // ending in ext; tried is captured by reference, ext by value.
    auto only = [&](const QString &ext) {
        return [&tried, ext](const QString &path) {
            tried << QFileInfo(path).fileName();
            return path.endsWith(ext);
        };
    };
    // The pictures tried, as a preload reads the first of them.
    EXPECT_EQ(g.picturePaths(), (QStringList{QDir(m_folder.path()).filePath(QStringLiteral("small.jpg")),
                                             QDir(m_folder.path()).filePath(QStringLiteral("small.bmp"))}));
    GuitarGraphics::PictureChoice c = g.choosePicture(only(QStringLiteral(".jpg")));
    EXPECT_FALSE(c.failed);
    EXPECT_EQ(QFileInfo(c.path).fileName(), QStringLiteral("small.jpg"));

    tried.clear();
    // With only the .bmp present, small.jpg is asked about first and then small.bmp.
    c = g.choosePicture(only(QStringLiteral(".bmp")));
    EXPECT_FALSE(c.failed);
    EXPECT_EQ(tried, (QStringList{QStringLiteral("small.jpg"), QStringLiteral("small.bmp")}));
    EXPECT_EQ(QFileInfo(c.path).fileName(), QStringLiteral("small.bmp"));

    // When no file is accepted the choice fails and the graphics falls back to acoustic1, saving
    // that name.
    c = g.choosePicture([](const QString &) { return false; });
    EXPECT_TRUE(c.failed);
    EXPECT_EQ(g.GuitarFile(), QStringLiteral("acoustic1"));
    EXPECT_EQ(saved(kFile, QStringLiteral("GuitarF")), QStringLiteral("acoustic1"));

    // A name reaching out of the guitar folder is not loaded.
    g.GetImage(QStringLiteral("../small"));
    EXPECT_TRUE(g.picturePaths().isEmpty());
    // With no candidate paths the predicate is never called.
    tried.clear();
    EXPECT_TRUE(g.choosePicture(only(QStringLiteral(".jpg"))).failed);
    EXPECT_TRUE(tried.isEmpty());
}

TEST_F(GuitarGraphicsTest, LayoutCoversTheWindowAndKeepsThatSize)
{
    GuitarGraphics g(store(), m_folder.path());
    // 1000 x 300 picture, Factor 38: 7600 x 2280 twips at ScaleSize 2.
    GuitarLayout l = g.layout(1000, 300, 6000, 2000, ScreenFactors{});
    EXPECT_EQ(g.ScaleSize(), 2);
    EXPECT_EQ(l.windowWidth(), 7600);
    // A 4560-high window needs 300 x 38 x 4 / 10 = 4560 twips, so ScaleSize rises to 4 and is
    // saved.
    l = g.layout(1000, 300, 6000, 4560, ScreenFactors{});
    EXPECT_DOUBLE_EQ(g.ScaleSize(), 4);
    EXPECT_EQ(l.windowHeight(), 4560);
    EXPECT_EQ(saved(kSize, QStringLiteral("Scale factor")), QStringLiteral("4"));
}

} // namespace
