#pragma once

#include "realtimemidi.h"

#include <QString>
#include <QWidget>

#include <array>

class DialogueService;
class MCIClass;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabWidget;
class QTimer;
class SequenceSource;
class StringTable;
namespace TbnPlayer {
class tbxPlayButton;
}

// What the export window needs of the main window.
class MidiExportHost
{
public:
    virtual ~MidiExportHost() = default;
    // The main window's file, edit, root, chord-name, builder, set-up and chord-picture commands
    // are off while the window is open.
    virtual void disableMainWindow() = 0;
    // Scaled to the screen, centred in the main window, its corners rounded, in front.
    virtual void placeWindow(QWidget *window) = 0;
    // The export runs from opening to closing (the player hands the empty queue to the window).
    virtual void setExportRunning(bool running) = 0;
    // The play button the player drives: the window's, or the main window's again (null).
    virtual void setCurrentPlayButton(TbnPlayer::tbxPlayButton *button) = 0;
    // The Play menu's pick entry.
    virtual void setPickMenuCaption(const QString &caption) = 0;
    // The window has closed: the current chord tool sets up its screen again.
    virtual void resetCurrentTool() = 0;
    virtual void setHelpTopic(int topic) = 0;
};

// The export window "Export Midi": what goes into the MIDI file (parts, range, time signature, a
// sustained last bar), its timing (ticks per quarter note or SMPTE frames, tempo), each part's
// channel and pan; a preview that plays the file, and OK to save it under the name chosen before.
// The file is written only by OK; Cancel leaves nothing behind.
class MidiForm : public QWidget
{
    Q_OBJECT
public:
    // patchFile: the instrument names (PATCH.INI).
    MidiForm(MCIClass &player, const SequenceSource &song, const StringTable &strings, DialogueService &dialogues,
             const QString &patchFile, MidiExportHost &host, QWidget *parent = nullptr);
    ~MidiForm() override;

    QString Filename;

    // Prepares the export (the first build of the file included) and shows the window.
    void open();

    TbnPlayer::tbxPlayButton *musicControl() const { return m_musicControl; }
    RealTimeMIDIClass &midi() { return m_midi; }
    bool settingsChanged() const { return m_settingsChanged; }

signals:
    // The window has closed (saved or cancelled); the host may let it go.
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildTimingTab();
    QWidget *buildChannelsTab();
    QWidget *buildTargetTab();
    void setTexts();
    void fillLists();
    void timingFormatChosen(int index);
    void ticksEdited(const QString &text);
    void ticksLeft();
    void tempoEdited(const QString &text);
    void tempoLeft();
    // A typed value as the box keeps it while typing (leaving the default timing), and on leaving
    // the box; the correction is not taken as the user's typing.
    void typed(QLineEdit *box, const QString &text, const QString &kept);
    void left(QLineEdit *box, const QString &text, const QString &kept);
    void replaceText(QLineEdit *box, const QString &kept);
    void defaultTiming();
    void leaveDefaultTiming();
    void tracksClicked();
    void changed();
    void recomputeLength();
    MidiExportChoices choices() const;
    void rebuild();
    void play();
    void stop();
    void progress();
    void save();
    void cancel();
    void closeExport();

    MCIClass &m_player;
    const SequenceSource &m_song;
    const StringTable &m_strings;
    DialogueService &m_dialogues;
    MidiExportHost &m_host;
    RealTimeMIDIClass m_midi;
    bool m_open = false;
    bool m_adjusting = false; // the window sets its own controls
    bool m_settingsChanged = false;
    int m_beatsPerMinute = 120;
    int m_reference = 1000;
    int32_t m_tempoAtOpening = 500000;

    QTabWidget *m_ssTab1 = nullptr;
    QGroupBox *m_frame2 = nullptr;
    QComboBox *m_combo1 = nullptr;
    QComboBox *m_combo2 = nullptr;
    QGroupBox *m_frame1 = nullptr;
    QLineEdit *m_text1 = nullptr;
    QLabel *m_label3 = nullptr;
    QCheckBox *m_check1 = nullptr;
    QLabel *m_label4 = nullptr;
    std::array<QGroupBox *, 3> m_channelFrames{};
    std::array<QComboBox *, 3> m_channels{}; // cmbGuitarChan, cmbJazzChan, cmbMelody
    std::array<QSlider *, 3> m_hslPan{};
    QGroupBox *m_frame3 = nullptr;
    QGroupBox *m_frame4 = nullptr;
    QComboBox *m_combo3 = nullptr;
    QRadioButton *m_option2 = nullptr; // All
    QRadioButton *m_option1 = nullptr; // Selection
    QCheckBox *m_check2 = nullptr;
    QCheckBox *m_chkGuitar = nullptr;
    QCheckBox *m_chkJazz = nullptr;
    QCheckBox *m_chkMelody = nullptr;
    QProgressBar *m_sspProgress = nullptr;
    TbnPlayer::tbxPlayButton *m_musicControl = nullptr;
    QPushButton *m_ssCommand4 = nullptr;
    QPushButton *m_ssCommand6 = nullptr;
    QTimer *m_timer1 = nullptr;
};
