#pragma once

#include "toolscreen.h"

#include <QObject>

struct AppContext;
class ChordFilterParts;
class MDIForm1;
class SoundParts;

// The main window as every tool sees it (ToolScreen): its controls and menus shown, enabled and
// captioned for a tool, task switches a tool asks for, the chord filter and the sequence.
class ToolScreenParts : public QObject, public ToolScreen
{
    Q_OBJECT
public:
    ToolScreenParts(AppContext &context, MDIForm1 &window, ChordFilterParts &filter, SoundParts &sound);

    void applySetUp(const ToolScreenSetUp &setUp) override;
    void setControlToolTip(const QString &name, const QString &text) override;
    void setControlCaption(const QString &name, const QString &text) override;
    void setStoredPictureTips(int n) override;
    void alignSaverWithMute() override;
    void actionRoot() override;
    bool standardTuningSelected() const override;
    bool maximised() const override;
    void enableCommand(const QString &name, bool on) override;
    void chooseTask(int16_t task) override;
    void initialiseSequence() override;
    void openChordFilter() override;
    void chordFilterReadBack() override;
    void enableChooser(bool on) override;

private:
    AppContext &m_context;
    MDIForm1 &m_window;
    ChordFilterParts &m_filter;
    SoundParts &m_sound;
};
