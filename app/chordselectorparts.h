#pragma once

#include "chordselector.h"
#include "toolscreen.h"

#include <QObject>

#include <functional>
#include <memory>

struct AppContext;
class ChordPlayer;
class MDIForm1;

// The chord selector window in the program: made when first needed (at start-up, so that its
// lists are ready when it is first shown), shown from the chord-name panel Panel3D3 or Chord -
// Scales, and unloaded when a task without it is entered or the main window is minimised. It
// serves the selector as the main window (ChordSelectorHost).
class ChordSelectorParts : public QObject, public ChordSelectorHost
{
    Q_OBJECT
public:
    // models: the models the selector is handed, asked for when it is made.
    ChordSelectorParts(AppContext &context, MDIForm1 &window, std::function<ToolModels()> models);
    ~ChordSelectorParts() override;

    // The selector window, made (not shown) when there is none.
    ChordSelector &selector();
    bool loaded() const { return m_selector != nullptr; }
    // Panel3D3 or Chord - Scales: the selector is shown.
    void show();
    // The selector window goes and the chord-name panel looks raised again; keepWanted: it comes
    // back when the minimised main window is restored.
    void unload(bool keepWanted = false);
    // The player the selector sounds its chords with (null: nothing sounds).
    void setPlayer(ChordPlayer *player);

    // ChordSelectorHost
    void pressRootButton(int16_t root) override;
    void setMainWindowEnabled(bool on) override;
    void setChordPanelRaised(bool raised) override;
    QPoint selectorHome() const override;
    void showHint(const QString &text) override;
    void enableFileChoice(bool on) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    AppContext &m_context;
    MDIForm1 &m_window;
    std::function<ToolModels()> m_models;
    std::unique_ptr<ChordSelector> m_selector;
    // Opened from the chord-name panel or the Chord menu and not closed since, and the main
    // window's state then: a restored window shows it again.
    bool m_wanted = false;
    Qt::WindowStates m_openedIn;
    ChordPlayer *m_player = nullptr;
};
