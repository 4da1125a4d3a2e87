/*
 * Places the main window's controls. applyDesign looks up each name in a table of designed
 * rectangles on the window, then places the root panel's buttons and swatches and the six string
 * buttons with their lines, with positions worked out from each index. placeGuitar fits the guitar
 * area between the middle panel and the stored-chord strip, puts the side panels on the sides for
 * the chosen hand, and then centres a fixed-size picture or stretches the guitar over the whole
 * area. The string panel is flipped only when its current side differs from the wanted one, so
 * repeated calls leave it as it is.
 */
#include "mainwindowlayout.h"

#include "mdiform1.h"
#include "rootpanel.h"
#include "shapes.h"
#include "storedstrip.h"
#include "stringpanel.h"

#include <QFrame>
#include <QToolButton>

#include <algorithm>

namespace {

// One designed place: a control's object name and its rectangle in its parent's coordinates.
struct DesignPlace
{
    const char *name;
    QRect rect;
};

const DesignPlace kDesign[] = {
    {"SSPanel1", {0, 0, 800, 46}},       {"Panel3D3", {528, 6, 264, 34}},   {"SSPanel2", {0, 46, 800, 154}},
    {"Label2", {6, 4, 214, 116}},        {"chdPics", {226, 4, 300, 116}},   {"lstMain", {226, 4, 190, 116}},
    {"List1", {420, 4, 106, 116}},       {"SSPanel4", {532, 0, 268, 122}},  {"strummerButton", {4, 6, 130, 39}},
    {"Saver", {4, 50, 64, 24}},          {"Backer", {70, 50, 64, 24}},      {"Deleter", {4, 78, 64, 24}},
    {"DeleteAll", {70, 78, 64, 24}},     {"chkMute", {4, 104, 130, 16}},    {"Command3D2", {140, 6, 23, 23}},
    {"Command3d4", {165, 6, 23, 23}},    {"Command3D5", {190, 6, 23, 23}},  {"BackGrndButton", {215, 6, 23, 23}},
    {"SeqDisp", {240, 6, 23, 23}},       {"Sound", {140, 34, 36, 24}},      {"cmdExpert", {180, 34, 83, 24}},
    {"Frame2", {140, 64, 124, 18}},      {"HScroll1", {140, 84, 124, 16}},  {"SSTab1", {4, 124, 792, 28}},
    {"SSPanel3", {0, 200, 150, 288}},    {"combo1", {6, 8, 138, 24}},       {"Frame3d6", {6, 40, 138, 18}},
    {"HSliderCapo", {6, 60, 138, 20}},   {"SSFrame1", {6, 92, 138, 18}},    {"HSlTunerTimer", {6, 112, 138, 20}},
    {"Command1", {6, 250, 66, 28}},      {"Command3D6", {78, 250, 66, 28}}, {"SSPanel5", {690, 200, 110, 288}},
    {"SSTabStrums", {110, 4, 220, 280}}, {"Picture2", {0, 488, 800, 86}},   {"VSlBank", {782, 3, 16, 80}},
};

} // namespace

void MainWindowLayout::applyDesign()
{
    // A name with no matching control is skipped rather than dereferenced.
    for (const DesignPlace &p : kDesign)
        if (QWidget *w = m_window.control(QLatin1String(p.name)))
            w->setGeometry(p.rect);
    RootPanel *roots = m_window.rootPanel();
    // Root buttons sit 42 pixels apart from x = 8. Button 11 starts at 8 + 11 * 42 = 470 and ends
    // at 508, left of Panel3D3 at 528.
    for (int i = 0; i < 12; ++i)
        roots->button(i)->setGeometry(8 + i * 42, 15, 38, 26);
    for (int k = 0; k < 7; ++k)
        roots->swatch(k)->setGeometry(8 + 13, 2, 12, 12);
    // In the lap view the lowest string (button 0, "6") is nearest the player: at the bottom,
    // level with its string on the guitar picture.
    StringPanel *strings = m_window.stringPanel();
    for (int i = 0; i < 6; ++i) {
        // Button 0 gets top 12 + 5 * 45 = 237 and button 5 gets top 12. Each button's line runs at
        // its mid-height (top + 15) from x 6 to 52, just left of the button at 58. Lines are
        // numbered 1 to 6, hence i + 1.
        const int top = 12 + (5 - i) * 45;
        strings->button(i)->setGeometry(58, top, 46, 30);
        strings->line(i + 1)->setLine(QLineF(6, top + 15, 52, top + 15));
    }
}

bool MainWindowLayout::placeGuitar(bool leftHanded)
{
    QWidget *guitar = m_window.guitar();
    QWidget *area = m_window.guitarArea();
    const QWidget *client = m_window.clientArea();
    StringPanel *strings = m_window.stringPanel();
    QWidget *left = m_window.control(QStringLiteral("SSPanel3"));
    QWidget *pick = m_window.control(QStringLiteral("SSPanel5"));
    QWidget *middle = m_window.control(QStringLiteral("SSPanel2"));
    // Top edge 4 pixels below the middle panel. At its designed 46 + 154, bottom() is 199, so top
    // = 199 + 1 + 4 = 204.
    const int top = middle->geometry().bottom() + 1 + 4;
    const int bottom = m_window.storedStrip()->strip()->y() - 4;
    const bool tuner = left->isVisible();
    // The tuning panel takes width only while it is visible. Designed example: 800 - 110 - 150 - 8
    // = 532. The 8 covers the two 4-pixel margins, and a negative result is clamped to 0.
    const int leftWidth = tuner ? left->width() : 0;
    const int width = std::max(0, client->width() - pick->width() - leftWidth - 8);
    // Flips only on a mismatch, so a second call with the same hand changes nothing.
    if (leftHanded != strings->linesRightOfButtons())
        flipStringPanel();
    // The plectrum lies beside the string buttons, on the guitar's side.
    if (QWidget *plectrum = m_window.control(QStringLiteral("Picture3"))) {
        constexpr int kPlectrumGap = 18;
        const QWidget *button = strings->button(0);
        // Left-handed: 18 pixels right of string button 0. Right-handed: 18 pixels left of it,
        // taking the plectrum's own width into account.
        plectrum->move(leftHanded ? button->geometry().right() + 1 + kPlectrumGap
                                  : button->x() - kPlectrumGap - plectrum->width(),
                       plectrum->y());
    }
    // The pick panel on the guitar's body side, the tuning panel on its pegs' side.
    pick->move(leftHanded ? 0 : client->width() - pick->width(), pick->y());
    left->move(leftHanded ? client->width() - left->width() : 0, left->y());
    // The area starts just after whichever panel sits on its left, or at 4 when the tuning panel
    // is hidden in the right-handed layout.
    const int x = leftHanded ? pick->width() + 4 : (tuner ? leftWidth + 4 : 4);
    area->setGeometry(x, top, width, std::max(0, bottom - top));
    // Set by MDIForm1::setGuitarView for an installed fretboard view.
    bool fixedPicture = guitar->property("fixedPicture").toBool();
    if (fixedPicture) {
        // Left-handed puts the picture's right edge on the area's right edge. A picture taller
        // than the area gets a negative y.
        const int gx = leftHanded ? width - guitar->width() : 0;
        const int gy = (area->height() - guitar->height()) / 2;
        guitar->move(gx, gy);
    } else {
        // Without a fixed picture the guitar fills the area from its origin.
        guitar->setGeometry(0, 0, width, std::max(0, bottom - top));
    }
    guitar->update();
    return fixedPicture;
}

void MainWindowLayout::flipStringPanel()
{
    // The strings' part of the panel ends where the pick tabs begin.
    const QWidget *pickTabs = m_window.control(QStringLiteral("SSTabStrums"));
    // Falls back to the pick panel's full width when the pick tabs are not found.
    const int strip = pickTabs ? pickTabs->x() : m_window.control(QStringLiteral("SSPanel5"))->width();
    m_window.stringPanel()->flipSides(strip);
}

void MainWindowLayout::unflipStringPanel()
{
    // Only a flipped panel is flipped back.
    if (m_window.stringPanel()->linesRightOfButtons())
        flipStringPanel();
}
