#pragma once

#include "midisetup.h"

#include <QWidget>

#include <array>

class InstrumentListClass;
class MCIClass;
class MIDIFiler;
class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabWidget;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;
class StringTable;
namespace TbnPlayer {
class tbxPlayButton;
}

// What the MIDI settings window needs of the main window.
class MidiSettingsHost
{
public:
    virtual ~MidiSettingsHost() = default;
    // The main window's file, edit, root, chord-name, builder, set-up and chord-picture commands
    // are off while the window is open.
    virtual void disableMainWindow() = 0;
    // Scaled to the screen, centred on the main window, its corners rounded.
    virtual void placeWindow(QWidget *window) = 0;
    // In the designer and matcher tasks the working chord becomes one that sounds.
    virtual void prepareTestChord() = 0;
    // The main window's MIDI button goes down: MIDI on.
    virtual void switchMidiOn() = 0;
    // The play button the player drives: the window's, or the main window's again (null).
    virtual void setCurrentPlayButton(TbnPlayer::tbxPlayButton *button) = 0;
    virtual bool sequencerShown() const = 0;
    // The window has closed: the current chord tool sets up its screen again.
    virtual void resetCurrentTool() = 0;
    virtual void setHelpTopic(int topic) = 0;
};

// The MIDI settings window "Midi Control": the instruments of the guitar, jazz and melody parts,
// which parts play with their volumes and octaves, the output device and its volume, and the jazz
// line's rhythm patterns, weights, root chance and tones. Its own play button plays the current
// chord or sequence as the settings change. OK keeps the instruments and the device for the next
// start; Cancel puts back what the window changed apart from volumes and device.
class MIDI : public QWidget
{
    Q_OBJECT
public:
    MIDI(MCIClass &player, MIDIFiler &filer, InstrumentListClass &instruments, const StringTable &strings,
         MidiSettingsHost &host, QWidget *parent = nullptr);
    ~MIDI() override;

    // Loads the controls from the player and shows the window.
    void open();

    TbnPlayer::tbxPlayButton *tbxPlayButton1() const { return m_playButton; }

signals:
    // The window has closed (OK or Cancel); the host may let it go.
    void closed();

protected:
    // The window's close button cancels.
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *buildInstrumentsTab();
    QWidget *buildDeviceTab();
    QWidget *buildJazzTab();
    QWidget *buildPartsPanel();
    void setTexts();
    void loadFromPlayer();
    void fillInstruments();
    void fillDevices();
    void applyCheckBoxes();
    void showInstrument(int part);
    void instrumentPressed(QTreeWidgetItem *item);
    void deviceChosen(int row);
    void drawGrid();
    void notesPerBarChosen(int notes);
    void toneChanged(int box, bool allowed);
    void ok();
    void cancel();
    void finish();
    int partInstrument(int part) const;

    MCIClass &m_player;
    MIDIFiler &m_filer;
    InstrumentListClass &m_instruments;
    const StringTable &m_strings;
    MidiSetup m_setup;
    MidiSettingsHost &m_host;
    bool m_open = false;
    bool m_loading = false;

    QTabWidget *m_ssTab1 = nullptr;
    QTreeWidget *m_outline1 = nullptr;
    std::array<QRadioButton *, 3> m_option1{};
    std::array<QCheckBox *, 3> m_check1{};  // jazz, melody, guitar
    std::array<QSlider *, 3> m_hslVolume{}; // guitar, jazz, melody
    std::array<QSlider *, 2> m_vSlider1{};  // jazz, melody octave
    QLabel *m_label7 = nullptr;
    QListWidget *m_list1 = nullptr;
    QSlider *m_hScroll1 = nullptr;
    QLabel *m_label1 = nullptr;
    std::array<QRadioButton *, 2> m_optJazzNotes{};
    QTableWidget *m_grid1 = nullptr;
    QLabel *m_label3 = nullptr;
    std::array<QSlider *, 4> m_hSlider1{};
    QLabel *m_label5 = nullptr;
    QSlider *m_hSlider2 = nullptr;
    QLabel *m_label4 = nullptr;
    QLabel *m_label2 = nullptr;
    std::array<QCheckBox *, 7> m_tones{}; // chk3(0..2), chk5(0..2), chk7
    QLabel *m_lblNotes = nullptr;
    TbnPlayer::tbxPlayButton *m_playButton = nullptr;
    QPushButton *m_ssCommand3 = nullptr;
    QPushButton *m_ssCommand2 = nullptr;
};
