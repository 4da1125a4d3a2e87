// The fretboard window: the picture turned for the view with markers and labels painted over it,
// mouse clicks through to the logic, and the full redisplay from the guitar settings.
#include "fretfixture.h"
#include "guitardesign.h"
#include "guitargraphics.h"
#include "guitarview.h"
#include "scripteddialogues.h"
#include "settingsstore.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

int brightness(QRgb c)
{
    return (qRed(c) + qGreen(c) + qBlue(c)) / 3;
}

struct View
{
    int orientation;
    int mirror;
    const char *name;
};
const View kViews[] = {{1, 1, "right_lap"}, {1, -1, "right_mirror"}, {-1, 1, "left_lap"}, {-1, -1, "left_mirror"}};

class GuitarViewTest : public ::testing::TestWithParam<View>
{
protected:
    void SetUp() override
    {
        fx = std::make_unique<FretFixture>();
        picture = QImage(shippedFile(QStringLiteral("guitar/acoustic1.jpg")));
        ASSERT_FALSE(picture.isNull());
        layout.emplace(fx->layout(GetParam().orientation, GetParam().mirror));
        view = std::make_unique<GuitarView>(*fx->guitar);
        view->showGuitar(picture, *layout);
    }
    QPoint pixelOf(int s, int f) const
    {
        const Guitar::Shape m = fx->guitar->Shape2(fx->guitar->ShapeFromFretString(f, s));
        return GuitarView::toPixels(m.onWindow).center().toPoint();
    }

    std::unique_ptr<FretFixture> fx;
    QImage picture;
    std::optional<GuitarLayout> layout;
    std::unique_ptr<GuitarView> view;
};

// C major fingered x32010 by clicks in the window: the held notes are filled in their colours,
// the picture is turned for the view, labels and pegs sit where the layout puts them.
TEST_P(GuitarViewTest, ClickedChordIsPaintedOverTheTurnedPicture)
{
    Guitar &g = *fx->guitar;
    fx->setChord(4, 0);
    g.SeeChordNotes(true);
    g.InitialiseStringsSilent(-1);
    const int frets[6] = {-1, 3, 2, 0, 1, 0};
    for (int s = 1; s <= 6; ++s) {
        if (frets[s - 1] >= 0)
            QTest::mouseClick(view.get(), Qt::LeftButton, {}, pixelOf(s, frets[s - 1]));
    }
    for (int s = 1; s <= 6; ++s) {
        EXPECT_EQ(fx->chords->Mute(s), frets[s - 1] < 0 ? -1 : 0) << s;
        if (frets[s - 1] >= 0) {
            EXPECT_EQ(fx->chords->Fret(s), frets[s - 1]) << s;
        }
    }
    const QStringList labels = {"X", "C", "E", "G", "C", "E"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(g.labelText(i), labels[i]);

    const QImage shot = view->grab().toImage();
    const QString dir = qEnvironmentVariable("TBN_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        shot.save(QDir(dir).filePath(QStringLiteral("guitarview_%1.png").arg(QLatin1String(GetParam().name))));
        // The first frets, enlarged, to look at the markers closely.
        const QRect nut = QRect(pixelOf(1, 0), pixelOf(6, 4)).normalized().adjusted(-60, -30, 30, 30);
        shot.copy(nut)
            .scaled(nut.size() * 3)
            .save(QDir(dir).filePath(QStringLiteral("guitarview_%1_nut.png").arg(QLatin1String(GetParam().name))));
    }
    EXPECT_EQ(shot.width(), qRound(layout->windowWidth() / 15.0));
    EXPECT_EQ(shot.height(), qRound(layout->windowHeight() / 15.0));

    auto at = [&](int s, int f) { return shot.pixel(pixelOf(s, f)); };
    EXPECT_EQ(at(2, 3), qRgb(255, 255, 0)) << "C, the root, held on string 2";
    EXPECT_EQ(at(3, 2), qRgb(0, 255, 0)) << "E, the third, held on string 3";
    EXPECT_EQ(at(5, 1), qRgb(255, 255, 0)) << "C held on string 5";
    EXPECT_EQ(at(4, 0), qRgb(0, 0, 0)) << "the open G string is held at the capo fret: black";
    EXPECT_NE(at(2, 7), qRgb(0, 255, 0)) << "a thin outline shows the picture inside";

    // The picture is turned: the inlay at fret 5 is bright, the board at fret 4 dark.
    const DesignGeometry drawn = designGeometry(guitarDesign(QStringLiteral("acoustic1")));
    auto pictureAt = [&](double x, double y) {
        double wx = x * layout->pictureScale(), wy = y * layout->pictureScale();
        if (GetParam().orientation == -1)
            wx = layout->windowWidth() - wx;
        if (GetParam().mirror == -1)
            wy = layout->windowHeight() - wy;
        return shot.pixel(int(wx / 15), int(wy / 15));
    };
    const double yc = (drawn.stringY(3, 300) + drawn.stringY(4, 300)) / 2;
    EXPECT_GT(brightness(pictureAt((drawn.wireX(4) + drawn.wireX(5)) / 2.0, yc)), 190);
    EXPECT_LT(brightness(pictureAt((drawn.wireX(3) + drawn.wireX(4)) / 2.0, yc)), 110);

    for (int i = 0; i < 6; ++i) {
        // Label i sits beside string i + 1 at the nut.
        EXPECT_NEAR(GuitarView::toPixels(g.labelRect(i)).center().y(),
                    GuitarView::toPixels(g.Shape2(g.ShapeFromFretString(0, i + 1)).onWindow).center().y(), 1.0);
        EXPECT_EQ(view->labelAt(GuitarView::toPixels(g.labelRect(i)).center()), i);
        QToolButton *peg = view->peg(i);
        EXPECT_EQ(peg->objectName(), QStringLiteral("Spin1(%1)").arg(i));
        EXPECT_EQ(peg->geometry(), GuitarView::toPixels(layout->onWindow(layout->peg(i))).toRect());
    }
}

TEST_P(GuitarViewTest, LabelAndPegClicksReachTheLogic)
{
    Guitar &g = *fx->guitar;
    fx->setChord(4, 0);
    g.SeeChordNotes(true);
    g.InitialiseStringsSilent(0);
    const QPoint label = GuitarView::toPixels(g.labelRect(2)).center().toPoint();
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, label);
    EXPECT_EQ(fx->chords->Mute(3), -2);
    EXPECT_EQ(g.labelText(2), QStringLiteral("X"));
    QTest::mouseClick(view.get(), Qt::RightButton, {}, label);
    EXPECT_EQ(fx->chords->Mute(3), -1);

    QToolButton *peg = view->peg(4);
    QTest::mouseMove(peg, QPoint(peg->width() - 2, peg->height() / 2));
    QMouseEvent move(QEvent::MouseMove, QPointF(peg->width() - 2, peg->height() / 2), QPointF(), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(peg, &move);
    EXPECT_TRUE(g.PegUp);
    EXPECT_EQ(peg->arrowType(), Qt::UpArrow);
    QTest::mouseClick(peg, Qt::LeftButton);
    EXPECT_EQ(g.PegNumber, 5);
}

INSTANTIATE_TEST_SUITE_P(FourViews, GuitarViewTest, ::testing::ValuesIn(kViews),
                         [](const ::testing::TestParamInfo<View> &info) { return std::string(info.param.name); });

// The full redisplay: the chosen picture covers the main window, the back colour is reported;
// a picture that cannot be loaded falls back to the default name and is reported.
TEST(GuitarViewDisplay, DisplayGuitarCoversTheWindowAndReportsMissingPictures)
{
    QTemporaryDir settingsDir, folder;
    ASSERT_TRUE(settingsDir.isValid() && folder.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    for (const QString &name : {QStringLiteral("acoustic1"), QStringLiteral("acoustic1.jpg")})
        ASSERT_TRUE(QFile::copy(shippedFile(QStringLiteral("guitar/") + name), QDir(folder.path()).filePath(name)));
    SettingsStore settings;
    GuitarGraphics graphics(settings, folder.path());
    FretFixture fx;
    GuitarView view(*fx.guitar);
    QSignalSpy background(&view, &GuitarView::backgroundColourChanged);
    QSignalSpy displayed(&view, &GuitarView::guitarDisplayed);

    // A main window larger than the picture at size 1: the picture grows to cover it.
    graphics.setScaleSize(1);
    const double innerW = 1920 * 15.0, innerH = 1080 * 15.0;
    ASSERT_EQ(view.DisplayGuitar(graphics, innerW, innerH, ScreenFactors{}), GuitarView::DisplayResult::Shown);
    EXPECT_GE(view.width(), 1920);
    EXPECT_GE(view.height(), 1080);
    EXPECT_GT(graphics.ScaleSize(), 1);
    ASSERT_EQ(background.count(), 1);
    EXPECT_EQ(background.at(0).at(0).value<QColor>(), view.scaledPicture().pixelColor(6, 6));
    EXPECT_EQ(displayed.count(), 1);
    EXPECT_GT(fx.guitar->markerCount(), 0);
    EXPECT_EQ(view.scaledPicture().size(), view.size());

    // A picture name without a picture.
    graphics.GetImage(QStringLiteral("nothing"));
    EXPECT_EQ(view.DisplayGuitar(graphics, innerW, innerH, ScreenFactors{}), GuitarView::DisplayResult::PictureFailed);
    EXPECT_EQ(graphics.GuitarFile(), GuitarGraphics::defaultPicture());
    EXPECT_EQ(settings.get(QStringLiteral("Guitar File"), QStringLiteral("GuitarF")), QStringLiteral("acoustic1"));
    ScriptedDialogues dialogues;
    GuitarView::reportPictureFailure(dialogues, fx.strings, QStringLiteral("nothing"));
    ASSERT_EQ(dialogues.requests.size(), 2);
    EXPECT_TRUE(dialogues.requests[0].text.contains(QStringLiteral("nothing")));
    EXPECT_EQ(dialogues.requests[1].text, fx.strings.text(1011));
    EXPECT_EQ(dialogues.requests[1].title, fx.strings.text(1012));
}

// A picture read ahead is what the next display shows, once, when it is the file to load; a
// preload of another file is passed over and the chosen file read.
TEST(GuitarViewDisplay, APreloadedPictureServesTheNextDisplayOfThatFile)
{
    QTemporaryDir settingsDir, folder;
    ASSERT_TRUE(settingsDir.isValid() && folder.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    for (const QString &name : {QStringLiteral("acoustic1"), QStringLiteral("acoustic1.jpg"),
                                QStringLiteral("electric1"), QStringLiteral("electric1.jpg")})
        ASSERT_TRUE(QFile::copy(shippedFile(QStringLiteral("guitar/") + name), QDir(folder.path()).filePath(name)));
    const QString acoustic = QDir(folder.path()).filePath(QStringLiteral("acoustic1.jpg"));
    SettingsStore settings;
    GuitarGraphics graphics(settings, folder.path());
    FretFixture fx;
    const double innerW = 1280 * 15.0, innerH = 600 * 15.0;

    GuitarView reference(*fx.guitar);
    ASSERT_EQ(reference.DisplayGuitar(graphics, innerW, innerH, ScreenFactors{}), GuitarView::DisplayResult::Shown);

    // Another file read ahead: the chosen picture is read as before.
    graphics.keepPreload(
        std::make_unique<GuitarPicturePreload>(QDir(folder.path()).filePath(QStringLiteral("electric1.jpg"))));
    GuitarView view(*fx.guitar);
    ASSERT_EQ(view.DisplayGuitar(graphics, innerW, innerH, ScreenFactors{}), GuitarView::DisplayResult::Shown);
    EXPECT_EQ(view.scaledPicture(), reference.scaledPicture());
    EXPECT_EQ(graphics.takePreload(), nullptr); // taken by the display

    // The chosen file read ahead, then gone from the disk: the display shows what was read.
    GuitarView::preloadPicture(graphics);
    std::unique_ptr<PicturePreload> kept = graphics.takePreload();
    const auto *preload = dynamic_cast<const GuitarPicturePreload *>(kept.get());
    ASSERT_NE(preload, nullptr);
    EXPECT_EQ(preload->path(), acoustic);
    preload->wait();
    graphics.keepPreload(std::move(kept));
    ASSERT_TRUE(QFile::remove(acoustic));
    ASSERT_EQ(view.DisplayGuitar(graphics, innerW, innerH, ScreenFactors{}), GuitarView::DisplayResult::Shown);
    EXPECT_EQ(view.scaledPicture(), reference.scaledPicture());

    // It served once: the next display reads the file, which is gone.
    EXPECT_EQ(view.DisplayGuitar(graphics, innerW, innerH, ScreenFactors{}), GuitarView::DisplayResult::PictureFailed);
}

} // namespace
