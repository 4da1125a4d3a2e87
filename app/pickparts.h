#pragma once

#include "pickpractice.h"
#include "strumeditor.h"
#include "strumeditormodel.h"
#include "strummerclass.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

struct AppContext;
class Guitar;
class MDIForm1;
class PickOutline;
class PickPanel;
class PickSequenceClass;
class QToolButton;
class SoundParts;

// The pick tools in the running program: the pick set-up panel (SSPanel5 opened to its tabs,
// driven by the pick groups manager StrummerClass), the pick editor laid over the main window,
// and pick practice (the toggle ssPractise and its dots over the fretboard).
class PickParts : public QObject
{
    Q_OBJECT
public:
    PickParts(AppContext &context, MDIForm1 &window, PickSequenceClass &picks, PickOutline &outline, SoundParts &sound,
              Guitar &guitar);
    ~PickParts() override;

    // Select beside the Sequencer added a pick to the song's pick list.
    std::function<void()> pickListChanged;
    // The Sequencer window put away while the pick editor is open (false), and shown again with
    // its layout made afresh (true).
    std::function<void(bool shown)> sequencerShown;

    StrummerClass &manager() { return *m_manager; }
    PickPanel &panel() { return *m_panel; }
    StrumEditor *editor() const { return m_editor.data(); }
    QToolButton *practiceButton() const { return m_practiceButton; }

    // Command3D5 and Set-up - Pick: the panel opens on the pick outline.
    void open();
    // Finish (and a new window layout): the panel closes.
    void close();
    // Edit Pick / Add Pick: the editor opens on the selected pick.
    void openEditor(bool addStrum);
    // The practice dots of the pick with that key (shown only while practice is on).
    void showPractice(int32_t key);

private:
    void wirePanel();
    // The main window's commands held off while the panel is open.
    void holdMainWindow();
    void buttonClicked(const QString &name);
    void setStrumGui(int tab);
    void sizePanel(bool open);
    void placeEditor();
    void scaleText(QWidget *root) const;
    void stopEditor();
    void practiceToggled(bool on);
    // The fretboard picture moved so that the picking area shows.
    void positionGuitar();

    AppContext &m_context;
    MDIForm1 &m_window;
    PickSequenceClass &m_picks;
    PickOutline &m_outline;
    SoundParts &m_sound;
    Guitar &m_guitar;
    std::unique_ptr<StrummerClass> m_manager;
    PickPanel *m_panel = nullptr;
    StrumEditorModel m_editorModel;
    QPointer<StrumEditor> m_editor;
    clsPickPractice m_practice;
    QToolButton *m_practiceButton = nullptr;
};
