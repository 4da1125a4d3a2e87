/*
 * Tests the chdPics chooser with GoogleTest inside a shared QApplication. Two tests check the pure
 * layoutFor calculation against a table of sizes. The rest run on a live control: defaults, pixel
 * geometry, forwarded properties, Value, Max and the Change signal, StdImage lookup, mouse and
 * keyboard picking, scrolling, focus, repainting, MouseMove reports and where the caption goes.
 * Before each test the Chooser fixture builds a fresh host with the chooser at 224 x 97 pixels and
 * finds its slider by object name. Tests that need real input show, and where needed activate, the
 * host first.
 */
#include "chdpics.h"
#include "qttestenvironment.h"

#include <QApplication>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using shapeDeck::chdPics;
using shapeDeck::PictureSlot;

namespace {

// The returned pointer is kept only so the registration runs when the program loads.
[[maybe_unused]] const ::testing::Environment *const qtEnvironment =
    addQtTestEnvironment<QApplication>("chordpictures_tests");

class Chooser : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The host is owned by the unique_ptr, and the chooser and its parts are owned by the host
        // as Qt children. Each test therefore starts with fresh widgets and frees them all at
        // teardown.
        host = std::make_unique<QWidget>();
        deck = new chdPics(host.get());
        deck->setObjectName(QStringLiteral("chdPics"));
        // 3360 x 1455 twips at 15 twips per pixel gives 224 x 97 pixels.
        deck->setGeometry(0, 0, 3360 / 15, 1455 / 15);
        slider = deck->findChild<QSlider *>(QStringLiteral("VScroll1"));
        // A fatal failure in SetUp skips the test body, so no test runs with a null slider.
        ASSERT_NE(slider, nullptr);
    }

    // Key events reach the chooser only when its window is active and it has the focus. The helper
    // asserts both.
    void showActive()
    {
        host->show();
        host->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
        deck->setFocus();
        ASSERT_TRUE(deck->hasFocus());
    }

    std::unique_ptr<QWidget> host;
    chdPics *deck = nullptr;
    QSlider *slider = nullptr;
};

// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false lets every paint event through unchanged; the filter only counts them.
        return false;
    }
};

} // namespace

// The layout, in twips, for a table of sizes.
TEST(ChooserLayout, FollowsTheSizeOfTheControl)
{
    struct Case
    {
        double W, H;
        float fraction;
        float w;  // picture width
        double h; // picture height
        qint16 g; // gap
    };
    // Fields: control width and height in twips, the fraction, then the expected picture width,
    // picture height and gap. The picture height scales with the width: 588 gives 542.13 and 571.2
    // gives 526.64.
    const Case cases[] = {
        {3360, 1452, 0.175f, 588.0f, 542.1276, 22}, // 0.175 x 3360 is 588; 1452 x 0.015 = 21.78 -> 22
        {3360, 1500, 0.17f, 571.2f, 526.6383, 22},  // 22.5 rounds to the even neighbour
        {3360, 1700, 0.17f, 571.2f, 526.6383, 26},  // 25.5 rounds to the even neighbour
        {3360, 1466, 0.17f, 571.2f, 526.6383, 22},  // 21.99
        {1000, 0, 0.17f, 170.0f, 156.7376, 0},      // no height: no gap
        {0, 1000, 0.17f, 0.0f, 0.0, 15},            // no width: no pictures
        {3360, 1452, 0.0f, 0.0f, 0.0, 22},          //
        {3360, 1e9, 0.17f, 571.2f, 526.6383, 32767} // a gap beyond 16 bits is held at the largest
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.W << " x " << c.H << " @ " << c.fraction);
        const chdPics::Layout layout = chdPics::layoutFor(c.W, c.H, c.fraction);
        EXPECT_EQ(layout.panel, QRectF(0, 0, c.W, c.H));
        EXPECT_FLOAT_EQ(layout.pictureWidth, c.w);
        EXPECT_NEAR(layout.pictureHeight, c.h, 1e-3);
        EXPECT_EQ(layout.gap, c.g);

        const double w = layout.pictureWidth;
        const double h = layout.pictureHeight;
        const double g = layout.gap;
        // The slider takes the rightmost 7 percent of the width. Its height covers two rows and
        // three gaps, for example 2 x 542.13 + 3 x 22 = 1150.26.
        EXPECT_DOUBLE_EQ(layout.slider.width(), 0.07 * c.W);
        EXPECT_DOUBLE_EQ(layout.slider.left(), c.W - 0.07 * c.W);
        EXPECT_DOUBLE_EQ(layout.slider.top(), 0);
        EXPECT_DOUBLE_EQ(layout.slider.height(), 2 * h + 3 * g);
        // The pictures lie in two rows of five starting at the origin. Picture 7 is row 1, column
        // 2, at x = 2 x (22 + 588) = 1220.
        for (int i = 0; i < chdPics::PictureCount; ++i) {
            const int row = i / 5;
            const int column = i % 5;
            EXPECT_EQ(layout.pictures[std::size_t(i)], QRectF((g + w) * column, (g + h) * row, w, h)) << i;
        }
    }
}

TEST(ChooserLayout, AWideHostGivesPicturesOf588By542PixelsWith22PixelGaps)
{
    const chdPics::Layout wide = chdPics::layoutFor(3360, 1452, 0.175f);
    EXPECT_EQ(wide.pictureWidth, 588.0f);
    EXPECT_EQ(std::lround(wide.pictureHeight), 542);
    EXPECT_EQ(wide.gap, 22);
    // In twips, picture 7 sits at x = 1220 and y = 22 + 542.13.
    EXPECT_EQ(wide.pictures[7], QRectF(2 * (22 + 588.0), 22 + wide.pictureHeight, 588, wide.pictureHeight));
}

TEST_F(Chooser, StartsWithTheDefaults)
{
    EXPECT_TRUE(deck->isEnabled());
    EXPECT_TRUE(deck->property("Enabled").toBool());
    EXPECT_EQ(deck->Value(), 1);
    EXPECT_EQ(deck->Caption(), QString());
    EXPECT_EQ(deck->Max(), 1);
    EXPECT_EQ(deck->TickCount(), 2);
    EXPECT_FALSE(deck->vslVisible());
    EXPECT_FLOAT_EQ(deck->ImageFraction(), 0.17f);
    // The font is read through the property system and must equal the host's, which it took as a
    // child.
    EXPECT_EQ(deck->property("Font").value<QFont>(), host->font()); // the host's font
    EXPECT_FALSE(slider->isHidden());                               // usable for paging until the host decides
    EXPECT_EQ(slider->minimum(), 0);
    for (int i = 0; i < chdPics::PictureCount; ++i) {
        const PictureSlot *slot = deck->StdImage(i);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->objectName(), QStringLiteral("Standards(%1)").arg(i));
        EXPECT_FALSE(slot->isHidden());
        EXPECT_EQ(slot->BorderStyle(), 0);
    }
}

TEST_F(Chooser, PartsFollowTheLayoutInPixels)
{
    deck->setImageFraction(0.175f);
    deck->resize(224, 97); // 3360 x 1455 twips: pictures 588 x 542.13, gap 22
    const QWidget *panel = deck->findChild<QWidget *>(QStringLiteral("Panel3d4"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->geometry(), QRect(0, 0, 224, 97));
    EXPECT_EQ(deck->StdImage(0)->geometry(), QRect(0, 0, 39, 36));    // 588 / 15 = 39.2, 542.13 / 15 = 36.1
    EXPECT_EQ(deck->StdImage(1)->geometry().left(), 41);              // 610 / 15 = 40.7
    EXPECT_EQ(deck->StdImage(9)->geometry(), QRect(163, 38, 39, 36)); // 2440 .. 3028, 564.13 .. 1106.26
    for (int i : {0, 4, 9})
        EXPECT_EQ(deck->pictureGeometry(i), deck->StdImage(i)->geometry()) << i;
    EXPECT_EQ(deck->pictureGeometry(10), QRect());
    EXPECT_EQ(slider->geometry(), QRect(208, 0, 16, 77));             // 3124.8 .. 3360, 0 .. 1150.26
}

TEST_F(Chooser, ImageFractionRelaysOutAndRefusesNonsense)
{
    deck->resize(224, 97);
    // The value is set through the property system, so the Q_PROPERTY path is tested too.
    deck->setProperty("ImageFraction", 0.1f);
    EXPECT_FLOAT_EQ(deck->ImageFraction(), 0.1f);
    // 0.1 x 3360 is 336 twips, which is 22.4 pixels and shows as 22.
    EXPECT_EQ(deck->StdImage(0)->width(), 22); // 336 twips
    // NaN is refused and the old value stays. Values outside the range are clamped: -3 becomes 0
    // and 7 becomes 1.
    deck->setImageFraction(std::nanf(""));
    EXPECT_FLOAT_EQ(deck->ImageFraction(), 0.1f);
    deck->setImageFraction(-3.0f);
    EXPECT_FLOAT_EQ(deck->ImageFraction(), 0.0f);
    EXPECT_EQ(deck->StdImage(0)->width(), 0);
    deck->setImageFraction(7.0f);
    EXPECT_FLOAT_EQ(deck->ImageFraction(), 1.0f);
}

TEST_F(Chooser, ForwardedPropertiesReachTheirParts)
{
    deck->setCaption(QStringLiteral("Scroll for more >>"));
    EXPECT_EQ(deck->property("Caption").toString(), QStringLiteral("Scroll for more >>"));
    // These steps fit an interval of Max / (TickCount - 1): 2 / 2 = 1, 20 / 20 = 1 and 20 / 4 = 5.
    // A TickCount of 0 removes the ticks.
    deck->setTickCount(3);
    deck->setMax(2);
    EXPECT_EQ(slider->maximum(), 2);
    EXPECT_EQ(slider->tickInterval(), 1);
    EXPECT_NE(slider->tickPosition(), QSlider::NoTicks);
    deck->setMax(20);
    deck->setTickCount(21);
    EXPECT_EQ(slider->tickInterval(), 1);
    deck->setTickCount(5);
    EXPECT_EQ(slider->tickInterval(), 5);
    deck->setTickCount(0);
    EXPECT_EQ(deck->TickCount(), 0);
    EXPECT_EQ(slider->tickPosition(), QSlider::NoTicks);

    QFont font = deck->font();
    font.setPointSize(17);
    // A font set on the chooser is forwarded to the panel.
    deck->setProperty("Font", font);
    EXPECT_EQ(deck->findChild<QWidget *>(QStringLiteral("Panel3d4"))->font().pointSize(), 17);

    // Disabling the chooser disables the panel and every slot with it.
    deck->setProperty("Enabled", false);
    EXPECT_FALSE(deck->findChild<QWidget *>(QStringLiteral("Panel3d4"))->isEnabled());
    EXPECT_FALSE(deck->StdImage(3)->isEnabled());
}

TEST_F(Chooser, VslVisibleShowsAndHidesTheSlider)
{
    deck->setVslVisible(true);
    EXPECT_TRUE(deck->vslVisible());
    EXPECT_FALSE(slider->isHidden());
    deck->setProperty("vslVisible", false);
    EXPECT_FALSE(deck->property("vslVisible").toBool());
    EXPECT_TRUE(slider->isHidden());
}

// Value and Max drive the slider; every change of its value raises Change once.
TEST_F(Chooser, ChangeIsRaisedOncePerChangeOfValue)
{
    QSignalSpy change(deck, &chdPics::Change);
    struct Step
    {
        const char *what;
        // The sentinels -1 and -100 mean that field is left alone. -7 is not -1, so the last step
        // does apply a negative Max.
        int max;   // -1: leave
        int value; // -100: leave
        int expectValue;
        int expectChanges;
    };
    // Value is clamped to 0..Max, and Change fires only when the value really changes. Lowering
    // Max to 2 under a Value of 5 pulls Value down to 2 and fires once. A negative Max clamps to
    // 0.
    const Step steps[] = {
        {"raise Max", 5, -100, 1, 0},
        {"set Value", -1, 3, 3, 1},
        {"same Value", -1, 3, 3, 0},
        {"Value beyond Max", -1, 9, 5, 1},
        {"Value below 0", -1, -4, 0, 1},
        {"Value to the top", -1, 5, 5, 1},
        {"lower Max under Value", 2, -100, 2, 1},
        {"negative Max", -7, -100, 0, 1},
    };
    for (const Step &step : steps) {
        change.clear();
        if (step.max != -1)
            deck->setMax(qint16(step.max));
        if (step.value != -100)
            deck->setValue(qint16(step.value));
        EXPECT_EQ(deck->Value(), step.expectValue) << step.what;
        EXPECT_EQ(change.count(), step.expectChanges) << step.what;
    }
    EXPECT_EQ(deck->Max(), 0);

    // Moving the slider itself.
    deck->setMax(4);
    deck->setValue(4);
    change.clear();
    // One single step lowers the value by 1 and one page step by 2 here, each firing Change once.
    slider->triggerAction(QSlider::SliderSingleStepSub);
    EXPECT_EQ(deck->Value(), 3);
    EXPECT_EQ(change.count(), 1);
    slider->triggerAction(QSlider::SliderPageStepSub);
    EXPECT_EQ(deck->Value(), 1);
    EXPECT_EQ(change.count(), 2);
}

TEST_F(Chooser, StdImageGivesNothingOutsideTheTenSlots)
{
    for (int index : {-1, 10, 11, 32767, -32768})
        EXPECT_EQ(deck->StdImage(index), nullptr) << index;
    EXPECT_EQ(deck->StdImage(9), deck->findChild<PictureSlot *>(QStringLiteral("Standards(9)")));

    // Late-bound, as a host reaching the control by member name would.
    PictureSlot *slot = reinterpret_cast<PictureSlot *>(1);
    // invokeMethod calls StdImage by name through the meta-object system. The slot pointer starts
    // non-null, so a null result proves the call really wrote it.
    ASSERT_TRUE(
        QMetaObject::invokeMethod(deck, "StdImage", Q_RETURN_ARG(shapeDeck::PictureSlot *, slot), Q_ARG(int, 12)));
    EXPECT_EQ(slot, nullptr);
}

TEST_F(Chooser, ClickingAPictureRaisesStdClickWithItsIndex)
{
    host->show();
    QSignalSpy click(deck, &chdPics::stdClick);
    // The click goes through the slot's clicked signal and reaches stdClick with the slot's index.
    // It also makes that picture the current one.
    QTest::mouseClick(deck->StdImage(7), Qt::LeftButton);
    ASSERT_EQ(click.count(), 1);
    EXPECT_EQ(click.at(0).at(0).value<qint16>(), 7);
    EXPECT_EQ(deck->currentPicture(), 7);

    QTest::mouseClick(deck->StdImage(0), Qt::RightButton);
    EXPECT_EQ(click.count(), 1); // only the left button clicks

    // Pressed on one picture and released outside it: no click.
    QTest::mousePress(deck->StdImage(2), Qt::LeftButton);
    // The release lands at (-5, -5), outside the slot, so the press ends without a click.
    QTest::mouseRelease(deck->StdImage(2), Qt::LeftButton, {}, QPoint(-5, -5));
    EXPECT_EQ(click.count(), 1);

    deck->setEnabled(false);
    // A disabled chooser gets no click from its disabled slots.
    QTest::mouseClick(deck->StdImage(7), Qt::LeftButton);
    EXPECT_EQ(click.count(), 1);
}

TEST_F(Chooser, KeyboardMovesOverVisiblePicturesAndClicks)
{
    showActive();
    QSignalSpy click(deck, &chdPics::stdClick);
    deck->StdImage(1)->hide();
    deck->StdImage(9)->hide();
    // The cursor starts on picture 0 and shows there as soon as the chooser has focus.
    EXPECT_TRUE(deck->StdImage(0)->focusMark());

    QTest::keyClick(deck, Qt::Key_Right); // 1 is hidden: goes to 2
    EXPECT_EQ(deck->currentPicture(), 2);
    EXPECT_TRUE(deck->StdImage(2)->focusMark());
    EXPECT_FALSE(deck->StdImage(0)->focusMark());
    // Enter, Return and Space all click the picture under the cursor: 2, then 0, then 8.
    QTest::keyClick(deck, Qt::Key_Enter);
    QTest::keyClick(deck, Qt::Key_Left); // back over the hidden 1 to 0
    QTest::keyClick(deck, Qt::Key_Space);
    QTest::keyClick(deck, Qt::Key_Left); // nothing before 0
    EXPECT_EQ(deck->currentPicture(), 0);
    QTest::keyClick(deck, Qt::Key_End); // 9 is hidden: 8
    QTest::keyClick(deck, Qt::Key_Return);
    QTest::keyClick(deck, Qt::Key_Home);
    EXPECT_EQ(deck->currentPicture(), 0);

    ASSERT_EQ(click.count(), 3);
    EXPECT_EQ(click.at(0).at(0).value<qint16>(), 2);
    EXPECT_EQ(click.at(1).at(0).value<qint16>(), 0);
    EXPECT_EQ(click.at(2).at(0).value<qint16>(), 8);

    // The cursor mark shows only while the chooser has the focus.
    deck->clearFocus();
    // Losing the focus removes the mark.
    EXPECT_FALSE(deck->StdImage(0)->focusMark());

    // A hidden picture under the cursor does not click.
    deck->setFocus();
    // The cursor stays on 0 even after 0 is hidden, but clicking it with Space does nothing.
    deck->StdImage(0)->hide();
    QTest::keyClick(deck, Qt::Key_Space);
    EXPECT_EQ(click.count(), 3);
}

TEST_F(Chooser, KeyboardAndWheelScroll)
{
    showActive();
    deck->setMax(6);
    deck->setValue(6);
    QSignalSpy change(deck, &chdPics::Change);
    struct Step
    {
        Qt::Key key;
        int value;
    };
    // Down and Up step by 1, PageDown and PageUp by 2, and all are clamped to 0..Max. From 6: 5,
    // 3, 1, then 0 clamped.
    const Step steps[] = {{Qt::Key_Down, 5},   {Qt::Key_PageDown, 3}, {Qt::Key_PageDown, 1}, {Qt::Key_PageDown, 0},
                          {Qt::Key_Down, 0},   {Qt::Key_Up, 1},       {Qt::Key_PageUp, 3},   {Qt::Key_PageUp, 5},
                          {Qt::Key_PageUp, 6}, {Qt::Key_Up, 6}};
    int expectedChanges = 0;
    int previous = deck->Value();
    for (const Step &step : steps) {
        QTest::keyClick(deck, step.key);
        EXPECT_EQ(deck->Value(), step.value) << step.key;
        // Only steps that move the value add a change, so Down at 0 and Up at 6 add none.
        expectedChanges += step.value != previous ? 1 : 0;
        previous = step.value;
    }
    EXPECT_EQ(change.count(), expectedChanges);

    // The wheel: one notch is one step; half notches add up.
    const auto wheel = [this](int delta) {
        QWheelEvent event(QPointF(5, 5), deck->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(deck, &event);
    };
    // One notch is 120 units and moves one step, downwards for a negative delta. Two 60-unit
    // halves add up to one step up.
    wheel(-120);
    EXPECT_EQ(deck->Value(), 5);
    wheel(60);
    EXPECT_EQ(deck->Value(), 5);
    wheel(60);
    EXPECT_EQ(deck->Value(), 6);

    // While the host hides the slider there is nothing to page with.
    deck->setVslVisible(false);
    // With the slider hidden, neither keys nor the wheel change the value.
    QTest::keyClick(deck, Qt::Key_Down);
    EXPECT_EQ(deck->Value(), 6);
    wheel(-240);
    EXPECT_EQ(deck->Value(), 6);
}

TEST_F(Chooser, TabReachesTheChooser)
{
    auto *before = new QWidget(host.get());
    before->setFocusPolicy(Qt::StrongFocus);
    // setTabOrder makes Tab from the first widget land on the chooser.
    QWidget::setTabOrder(before, deck);
    host->show();
    host->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    EXPECT_TRUE(deck->hasFocus());
    deck->setEnabled(false);
    // Disabling the chooser takes its focus away.
    EXPECT_FALSE(deck->hasFocus());
}

TEST_F(Chooser, RefreshRepaintsThePictures)
{
    host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    // Pending paints are flushed first, so the counter sees only what Refresh causes.
    QCoreApplication::processEvents();
    PaintCounter counter;
    deck->StdImage(4)->installEventFilter(&counter);
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);
    // Refresh only schedules the repaint; processEvents delivers it.
    deck->Refresh();
    QCoreApplication::processEvents();
    EXPECT_GE(counter.paints, 1);
    deck->StdImage(4)->removeEventFilter(&counter);
}

TEST_F(Chooser, MouseMoveReportsTwipsButtonsAndShift)
{
    host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    QSignalSpy move(deck, &chdPics::MouseMove);
    QWidget *panel = deck->findChild<QWidget *>(QStringLiteral("Panel3d4"));
    // The point (100, 90) lies below both rows of pictures. At 15 twips per pixel it is reported
    // as 1500 x 1350 twips, with no button and no shift.
    QTest::mouseMove(panel, QPoint(100, 90)); // below the pictures
    ASSERT_GE(move.count(), 1);
    QList<QVariant> last = move.takeLast();
    EXPECT_EQ(last.at(0).value<qint16>(), 0);
    EXPECT_EQ(last.at(1).value<qint16>(), 0);
    EXPECT_FLOAT_EQ(last.at(2).toFloat(), 1500.0f);
    EXPECT_FLOAT_EQ(last.at(3).toFloat(), 1350.0f);

    // Over a picture, reported in the panel's twips; with the left button and shift held.
    move.clear();
    // A synthetic move is sent straight to slot 6 with the left button and shift held. The slot
    // ignores it, so it propagates to the panel, which reports button 1 and shift 1.
    QMouseEvent over(QEvent::MouseMove, QPointF(3, 4), deck->StdImage(6)->mapToGlobal(QPointF(3, 4)), Qt::NoButton,
                     Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(deck->StdImage(6), &over);
    ASSERT_EQ(move.count(), 1);
    last = move.takeLast();
    // The expected position is the point mapped into panel coordinates, times 15.
    const QPoint inPanel = deck->StdImage(6)->mapTo(panel, QPoint(3, 4));
    EXPECT_EQ(last.at(0).value<qint16>(), 1);
    EXPECT_EQ(last.at(1).value<qint16>(), 1);
    EXPECT_FLOAT_EQ(last.at(2).toFloat(), float(inPanel.x() * 15));
    EXPECT_FLOAT_EQ(last.at(3).toFloat(), float(inPanel.y() * 15));
}

TEST_F(Chooser, PictureAndBorderStyleAreKeptBySlots)
{
    PictureSlot *slot = deck->StdImage(3);
    QPixmap picture(slot->size());
    picture.fill(Qt::red);
    slot->setPicture(picture);
    EXPECT_EQ(slot->Picture().size(), slot->size());
    slot->setBorderStyle(1);
    EXPECT_EQ(slot->BorderStyle(), 1);
    // Setting 5 through the property system goes through setBorderStyle and reads back as 1.
    slot->setProperty("BorderStyle", 5);
    EXPECT_EQ(slot->BorderStyle(), 1);
    slot->setBorderStyle(0);
    EXPECT_EQ(slot->BorderStyle(), 0);

    // The picture is what the slot shows.
    host->show();
    const QImage shown = slot->grab().toImage();
    // The picture is stretched over the whole slot, so the centre pixel shows its red.
    EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::red));
}

// With only the first row of pictures shown, the caption stands in the empty second row; with
// both rows shown it stays behind them.
TEST_F(Chooser, CaptionFillsTheEmptySecondRow)
{
    deck->resize(300, 100); // two rows of pictures fill the height: no band below them
    host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    for (int i = 5; i < chdPics::PictureCount; ++i)
        deck->StdImage(i)->hide();
    deck->setCaption(QStringLiteral("Scroll for more >>"));
    QCoreApplication::processEvents();
    QWidget *panel = deck->findChild<QWidget *>(QStringLiteral("Panel3d4"));
    const QImage shot = panel->grab().toImage();
    const QRect firstRow = deck->StdImage(0)->geometry().united(deck->StdImage(4)->geometry());
    // secondRow is the strip between the bottom of the first row and the bottom of the panel, as
    // wide as the first row.
    const QRect secondRow(0, firstRow.bottom() + 1, firstRow.width(), panel->height() - firstRow.bottom() - 1);
    auto ink = [&](const QRect &area) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += qGray(shot.pixel(x, y)) < 100;
        return n;
    };
    // The text's middle band: between the second row's edges, away from the panel's border.
    EXPECT_GT(ink(secondRow.adjusted(4, secondRow.height() / 4, -4, -secondRow.height() / 4)), 10);
}
