/*
 * Puts the texts of a string table onto the main window: menu titles, action texts, task tab texts
 * and tooltips, control captions and tooltips, the pick tabs and the entries of List1. Each is
 * found by objectName and given a numbered string. Tables of name and number pairs drive most of
 * it, and a name with no matching object is skipped. MuteM, melodyHelp and List1 are used without
 * that check, so they must exist. The root, string and tempo panels caption themselves; the
 * toolbar buttons also get their icons, and the window title is set last.
 */
#include "language.h"

#include "chdpics.h"
#include "mdiform1.h"
#include "rootpanel.h"
#include "shellicons.h"
#include "stringpanel.h"
#include "stringtable.h"
#include "temposound.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>

void Language::MDIForm(MDIForm1 &w, const StringTable &s)
{
    // t(n) is shorthand for string n of the table.
    auto t = [&s](int n) { return s.text(n); };
    const std::pair<const char *, int> menus[] = {
        {"mnuFile", 231}, {"mnuEdit", 293},  {"mnuRoot", 233},    {"mnuChord", 234},     {"mnuBuilder", 241},
        {"mnuPlay", 301}, {"mnuSetup", 235}, {"mnuDisplay", 334}, {"mnuTranspose", 279}, {"mnuHelp", 246},
    };
    for (auto [name, n] : menus)
        if (QMenu *m = w.menu(QLatin1String(name)))
            m->setTitle(t(n));

    const std::pair<const char *, int> items[] = {
        {"NewM", 375},          {"FileChoice(0)", 283},  {"FileChoice(1)", 300},  {"FileChoice(2)", 311},
        {"FileChoice(3)", 376}, {"PrintChoice(0)", 277}, {"PrintChoice(1)", 284}, {"ExitChoice", 232},
        {"CopyM", 307},         {"CopyCartouche", 1000}, {"Copy2M", 294},         {"PasteM", 308},
        {"DeleteAllM", 296},    {"DeleteM", 297},        {"RestartM", 298},       {"StoreM", 299},
        {"mScales", 362},       {"TaskMenu(0)", 242},    {"TaskMenu(1)", 243},    {"TaskMenu(2)", 244},
        {"TaskMenu(3)", 245},   {"TaskMenu(4)", 253},    {"StrumM", 302},         {"SoundMenu", 121},
        {"MIDIMenu", 237},      {"StrumMenu", 238},      {"TuningMenu", 240},     {"BackMenu", 239},
        {"SeqM", 437},          {"HelpContents", 247},   {"HelpSearch", 248},     {"Lessons", 318},
        {"JazzHelp", 459},      {"DemoHelp", 377},       {"HelpAbout", 250},      {"HelpWeb", 460},
    };
    for (auto [name, n] : items)
        if (QAction *a = w.action(QLatin1String(name)))
            a->setText(t(n));
    // The leading & makes the first character of string 379 the item's keyboard mnemonic.
    w.action(QStringLiteral("MuteM"))->setText(QStringLiteral("&") + t(379));
    // melodyHelp shows string 128 followed by the same string 459 that JazzHelp uses.
    w.action(QStringLiteral("melodyHelp"))->setText(t(128) + t(459));

    w.rootPanel()->setCaptions();
    w.stringPanel()->setCaptions();
    w.tempoPanel()->setCaptions();

    QTabBar *tabs = w.taskTabs();
    const int tabText[] = {230, 229, 228, 227, 254};
    const int tabTip[] = {98, 99, 100, 101, 266};
    // At most five tabs are labelled. A bar with fewer tabs gets only as many as it has.
    for (int i = 0; i < tabs->count() && i < 5; ++i) {
        tabs->setTabText(i, t(tabText[i]));
        tabs->setTabToolTip(i, t(tabTip[i])); // the tooltip follows the tab under the pointer
    }

    struct ControlText
    {
        const char *name;
        // A caption is applied only to a button or a label. Any other kind of control gets only
        // its tooltip.
        int caption; // 0: none
        int tooltip; // 0: none
    };
    const ControlText controls[] = {
        {"Saver", 127, 0},     {"Backer", 224, 0},         {"Deleter", 226, 0},    {"DeleteAll", 225, 0},
        {"chkMute", 379, 655}, {"cmdExpert", 466, 481},    {"Label2", 0, 95},      {"Panel3D3", 0, 139},
        {"chdPics", 0, 143},   {"SeqDisp", 0, 236},        {"Command3D2", 0, 133}, {"Command3d4", 0, 89},
        {"Command3D5", 0, 90}, {"BackGrndButton", 0, 206}, {"Command1", 201, 79},  {"Command3D6", 200, 91},
        {"combo1", 0, 134},    {"HSliderCapo", 0, 136},    {"Frame3d6", 220, 136}, {"SSFrame1", 286, 287},
    };
    for (const ControlText &c : controls) {
        QWidget *widget = w.control(QLatin1String(c.name));
        if (!widget)
            continue;
        // Frame3d6 gets caption 220 only if it is a button or label, while HSliderCapo and
        // Frame3d6 share tooltip 136.
        if (c.caption) {
            if (auto *b = qobject_cast<QAbstractButton *>(widget))
                b->setText(t(c.caption));
            else if (auto *l = qobject_cast<QLabel *>(widget))
                l->setText(t(c.caption));
        }
        if (c.tooltip)
            widget->setToolTip(t(c.tooltip));
    }
    if (auto *pickTabs = w.control<QTabWidget>(QStringLiteral("SSTabStrums"))) {
        pickTabs->setTabText(0, t(215));
        pickTabs->setTabText(1, t(33));
    }

    const std::pair<const char *, QIcon> icons[] = {
        {"Command3D2", ShellIcons::midi()},     {"Command3d4", ShellIcons::tuningFork()},
        {"Command3D5", ShellIcons::plectrum()}, {"BackGrndButton", ShellIcons::guitar()},
        {"SeqDisp", ShellIcons::sequencer()},
    };
    for (const auto &[name, icon] : icons)
        if (auto *b = w.control<QAbstractButton>(QLatin1String(name))) {
            b->setIcon(icon);
            // The icon is six pixels smaller than the button each way, so a 40x40 button holds a
            // 34x34 icon. This uses the button's size at this moment.
            b->setIconSize(b->size() - QSize(6, 6));
        }

    auto *list1 = w.control<QListWidget>(QStringLiteral("List1"));
    {
        // The blocker keeps clearing and refilling from emitting List1's signals, such as a change
        // of current row.
        const QSignalBlocker block(list1);
        list1->clear();
        // The four entries fill rows 0 to 3 in this order.
        for (int n : {344, 345, 415, 416})
            list1->addItem(t(n));
    }
    w.setTitleCaption();
}
