#pragma once

#include "midiform.h"
#include "midisettingswindow.h"

#include <QObject>
#include <QPointer>

#include <memory>

struct AppContext;
class InstrumentListClass;
class MDIForm1;
class MIDIFiler;
class SoundParts;

// The main window's side of the MIDI settings window (Set-up - MIDI) and of the MIDI file export
// (File - Export to Midi File, with its save dialogue): each window is made when it is opened and
// let go when it closes.
class MidiWindowParts : public QObject, public MidiSettingsHost, public MidiExportHost
{
    Q_OBJECT
public:
    MidiWindowParts(AppContext &context, MDIForm1 &window, SoundParts &sound);
    ~MidiWindowParts() override;

    // Set-up - MIDI.
    void showMidiSettings();
    // File - Export to Midi File: asks for the file, then opens the export window.
    void exportMidi();
    // Leaving a task: an open window is cancelled.
    void unload();

    MIDI *settingsWindow() const { return m_settings; }
    MidiForm *exportWindow() const { return m_export; }
    // The file name File - Export proposes for a song file.
    static QString proposedFile(const QString &songFile, const QString &programFolder);

    // Both windows.
    void disableMainWindow() override;
    void placeWindow(QWidget *window) override;
    void setCurrentPlayButton(TbnPlayer::tbxPlayButton *button) override;
    void resetCurrentTool() override;
    void setHelpTopic(int topic) override;
    // MidiSettingsHost
    void prepareTestChord() override;
    void switchMidiOn() override;
    bool sequencerShown() const override;
    // MidiExportHost
    void setExportRunning(bool running) override;
    void setPickMenuCaption(const QString &caption) override;

private:
    QString patchFile() const;

    AppContext &m_context;
    MDIForm1 &m_main;
    SoundParts &m_sound;
    std::unique_ptr<MIDIFiler> m_filer;
    std::unique_ptr<InstrumentListClass> m_instruments;
    QPointer<MIDI> m_settings;
    QPointer<MidiForm> m_export;
};
