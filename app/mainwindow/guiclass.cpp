/*
 * Switches the main window's named menus, actions and controls on, off, shown or hidden in groups,
 * reaching them through MDIForm1 by objectName. Most switches go through enableIfAvailable, so a
 * command with no provided work stays off, while whole menus are enabled directly. Several groups
 * also read the application context: stored chord count, current tool, Finder and task.
 * childFormControl combines the other switches for when a child window takes over. It leaves the
 * root, chord and chord-picture controls as they are while the tuner panel is shown.
 */
#include "guiclass.h"

#include "appcontext.h"
#include "chdpics.h"
#include "chordseeker.h"
#include "chordtypemenus.h"
#include "mdiform1.h"
#include "rootpanel.h"
#include "shapes.h"
#include "storedstrip.h"
#include "tbxplaybutton.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>

bool GUIClass::tunerActive() const
{
    QWidget *left = w.control(QStringLiteral("SSPanel3"));
    // This reads the panel's own hidden flag, not whether it is visible on screen. A missing panel
    // counts as not active.
    return left && !left->isHidden();
}

void GUIClass::EnableChordChoice(bool on)
{
    QLabel *panel = w.rootPanel()->chordNamePanel();
    panel->setEnabled(on);
    if (!on)
        panel->clear();
    w.menu(QStringLiteral("mnuChord"))->setEnabled(on);
    w.enableIfAvailable(QStringLiteral("mScales"), on);
    w.chordTypeMenus()->setEnabled(on);
    // Pending events run before returning, so the new enabled state is painted before the caller's
    // next, possibly long, step.
    QCoreApplication::processEvents();
}

void GUIClass::EnableRootChoice(bool on)
{
    RootPanel *roots = w.rootPanel();
    // The root panel has twelve buttons, numbered 0 to 11.
    for (int i = 0; i < 12; ++i)
        roots->button(i)->setEnabled(on);
    w.menu(QStringLiteral("mnuRoot"))->setEnabled(on);
    w.menu(QStringLiteral("mnuTranspose"))->setEnabled(on);
    // Turning root choice off also hides the swatches and releases any pressed root button.
    if (!on) {
        roots->hideSwatches();
        roots->releaseAll();
    }
    // Grouping: with root choice off the first button no longer holds the group together.
    roots->button(0)->setProperty("Grouping", !on);
}

void GUIClass::EnableTaskChoice(bool on)
{
    w.taskTabs()->setEnabled(on);
    w.menu(QStringLiteral("mnuBuilder"))->setEnabled(on);
    // The Play menu is enabled whatever on is.
    w.menu(QStringLiteral("mnuPlay"))->setEnabled(true);
    // The practice button belongs to the pick panel (enabled when that panel provides it): it stays
    // usable while the panel is open, and not while the Sequencer drives it (its tag is set).
    const QWidget *practice = w.control(QStringLiteral("ssPractise"));
    const bool driven = practice && !practice->property("Tag").toString().isEmpty();
    // With an empty tag, on false and the strummer open, the practice button is still enabled. Any
    // non-empty tag disables it.
    w.enableIfAvailable(QStringLiteral("ssPractise"), !driven && (on || w.context().StrummerOpen));
}

void GUIClass::EnableSetup(bool on, bool sound)
{
    // sound keeps the strummer controls usable while the rest of setup is off.
    w.enableIfAvailable(QStringLiteral("strummerButton"), on || sound);
    w.enableIfAvailable(QStringLiteral("StrumM"), on || sound);
    w.storedStrip()->strip()->setEnabled(on);
    for (const char *n : {"Command3D2", "BackGrndButton", "SeqDisp", "Command3d4", "Command3D5"})
        w.enableIfAvailable(QLatin1String(n), on);
    w.menu(QStringLiteral("mnuSetup"))->setEnabled(on);
    // A child window that took the main window over turned the guitar picture item off.
    w.enableIfAvailable(QStringLiteral("BackMenu"), on);
    // Only in the Library task does setup change cmdExpert's visibility.
    if (w.context().CurrentTask == Task::Library)
        w.control(QStringLiteral("cmdExpert"))->setVisible(on && w.isAvailable(QStringLiteral("cmdExpert")));
}

void GUIClass::EnableFileChoice(bool on)
{
    w.menu(QStringLiteral("mnuFile"))->setEnabled(on);
    // With on true but no stored chords, the File menu opens but Save, Save As, Export and New
    // stay disabled.
    const bool stored = on && !w.context().FileChoicesLocked && w.context().storedChords() > 0;
    for (const char *n : {"FileChoice(1)", "FileChoice(2)", "FileChoice(3)", "NewM"})
        w.enableIfAvailable(QLatin1String(n), stored);
}

void GUIClass::EnableOpenPrint(bool on)
{
    for (const char *n : {"FileChoice(0)", "Lessons", "PrintChoice(0)", "PrintChoice(1)"})
        w.enableIfAvailable(QLatin1String(n), on);
}

void GUIClass::enableEdit(bool on)
{
    w.menu(QStringLiteral("mnuEdit"))->setEnabled(on);
}

void GUIClass::enableHelp(bool on)
{
    for (const char *n : {"JazzHelp", "melodyHelp", "Lessons"})
        w.enableIfAvailable(QLatin1String(n), on);
    const bool standards = w.context().Finder && w.context().Finder->IncludeStandards();
    // Demo help is offered only when nothing is stored and the Finder includes standards. With no
    // Finder it stays off.
    w.enableIfAvailable(QStringLiteral("DemoHelp"), on && w.context().storedChords() == 0 && standards);
}

void GUIClass::ShowAllChordButtons(bool on)
{
    shapeDeck::chdPics *pics = w.ChordPictures();
    pics->setVisible(on);
    pics->setVslVisible(on);
    // Five slots are checked, and a slot with no image is skipped.
    for (int i = 0; i < 5; ++i)
        if (QWidget *slot = pics->StdImage(i))
            slot->setVisible(on);
    // In expert-form search, hiding the buttons also hides the chord filter, and showing them
    // changes nothing there. Otherwise cmdExpert follows on, but only if available, and is raised
    // above its siblings.
    if (w.context().Finder && w.context().Finder->ExpertFormSearch()) {
        if (!on)
            w.hideChordFilter();
    } else {
        QWidget *expert = w.control(QStringLiteral("cmdExpert"));
        expert->setVisible(on && w.isAvailable(QStringLiteral("cmdExpert")));
        if (on)
            expert->raise();
    }
}

void GUIClass::VisibleControls(bool insert, bool del, bool copy, bool paste, bool foundList, bool mute, bool melodyList)
{
    // The flags map in order: insert to DeleteAll, del to Deleter, copy to Backer, paste to Saver,
    // foundList to lstMain, mute to chkMute and melodyList to List1.
    const std::pair<const char *, bool> items[] = {{"DeleteAll", insert}, {"Deleter", del},       {"Backer", copy},
                                                   {"Saver", paste},      {"lstMain", foundList}, {"chkMute", mute},
                                                   {"List1", melodyList}};
    for (auto [name, on] : items)
        w.control(QLatin1String(name))->setVisible(on);
}

void GUIClass::EnableControls(bool insert, bool del, bool restart, bool store, bool insertMenu, bool deleteMenu,
                              bool restartMenu, bool storeMenu, bool pasteMenu, bool copyMenu, bool mute)
{
    const std::pair<const char *, bool> items[] = {
        {"DeleteAll", insert},      {"Deleter", del},        {"Backer", restart},       {"Saver", store},
        {"DeleteAllM", insertMenu}, {"DeleteM", deleteMenu}, {"RestartM", restartMenu}, {"StoreM", storeMenu},
        {"chkMute", mute},          {"MuteM", mute},
    };
    for (auto [name, on] : items)
        w.enableIfAvailable(QLatin1String(name), on);
    // Copy and Paste only mean something to a tool that has a clipboard of its own.
    const bool clipboard = w.context().CurrentTool && w.context().CurrentTool->HasClipboard();
    // Without a current tool, or with one lacking its own clipboard, Paste and Copy stay disabled
    // whatever is asked.
    w.enableIfAvailable(QStringLiteral("PasteM"), pasteMenu && clipboard);
    w.enableIfAvailable(QStringLiteral("Copy2M"), copyMenu && clipboard);
    // The restart button doubles as the window's cancel (Escape) button while enabled.
    auto *backer = w.control<QPushButton>(QStringLiteral("Backer"));
    // Escape is bound only while restart is true; otherwise the shortcut is cleared.
    backer->setShortcut(restart ? QKeySequence(Qt::Key_Escape) : QKeySequence());
}

void GUIClass::childFormControl(bool file, bool edit, bool root, bool chordName, bool builder, bool setup,
                                bool chordPics, bool play)
{
    // All help items are switched off here; a later enableHelp call can turn them back on.
    for (const char *n : {"DemoHelp", "JazzHelp", "melodyHelp", "Lessons"})
        w.enableIfAvailable(QLatin1String(n), false);
    EnableFileChoice(file);
    enableEdit(edit);
    // While the tuner is active, root and chord choice keep their current state.
    if (!tunerActive()) {
        EnableRootChoice(root);
        EnableChordChoice(chordName);
    }
    EnableTaskChoice(builder);
    // play is passed as sound, so strumming stays usable under a child window when play is true.
    EnableSetup(setup, play);
    if (!tunerActive())
        w.ChordPictures()->setEnabled(chordPics);
    // Backer is disabled directly, so its Escape shortcut stays as the last EnableControls call
    // left it.
    w.control(QStringLiteral("Backer"))->setEnabled(false);
    w.enableIfAvailable(QStringLiteral("BackMenu"), false);
}

void GUIClass::PositionGuitar()
{
    w.PositionGuitar();
}
