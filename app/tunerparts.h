#pragma once

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <functional>

struct AppContext;
class Guitar;
class MDIForm1;
class SoundParts;
class TuningParts;

// The tuner mode of the main window. Set-up - Tuning... (or the tuning-fork button Command3d4)
// shows the tuning panel SSPanel3 beside the guitar's pegs: the tuning list, the capo slider, the
// repeat-rate slider HSlTunerTimer and Cancel (Command1) and Finish (Command3D6). Meanwhile the
// string button last pressed sounds its string again and again (Timer2, a pause of 300 ms
// between the notes) so that a real guitar can be tuned by ear, the pegs retune the program's
// guitar, and list clicks change the tuning through the stored-chord protection.
class TunerParts : public QObject
{
    Q_OBJECT
public:
    static constexpr int PauseMs = 300;
    static constexpr int SlowestRepeatMs = 1500;
    static constexpr int FastestRepeatMs = 150;

    TunerParts(AppContext &context, MDIForm1 &window, TuningParts &tuning, SoundParts &sound, Guitar &guitar);
    ~TunerParts() override;

    // Set-up - Tuning...: the repeat rate gets its middle value on the first use, then the
    // tuner starts.
    void startFromMenu();
    void StartTuner();
    // Cancel (pCancel true: the tuning and capo of the start come back) or Finish. The sequence
    // position and the working chord are put back.
    void stopTuner(bool pCancel);
    bool TunerActive() const { return m_active; }

    // A chord tool's window (when one is shown) or else the fretboard window goes to the front
    // and is enabled, or to the back and is disabled while the tuner runs.
    void ShowToolOrGuitar(bool enabled);

    // Milliseconds a repeated note sounds before its pause (0 until the slider was first set).
    int repeatInterval() const { return m_repeatInterval; }
    QTimer &Timer2() { return m_timer2; }
    // One tick of the repeat timer: the sounding note ends for the pause, or sounds again.
    void Timer2Timer();

    // The chord selector or chord filter window while one is shown (null: none).
    std::function<QWidget *()> toolWindow;

private:
    void finishFromButton(bool cancel);
    void stringToggled(int string, bool pressed);
    void rateChanged(int value);
    void showCapoMarker(int string, bool visible);
    void endSoundingNote();

    AppContext &m_context;
    MDIForm1 &m_window;
    TuningParts &m_tuning;
    SoundParts &m_sound;
    Guitar &m_guitar;
    QTimer m_timer2;
    bool m_active = false;
    int m_repeatInterval = 0;
    bool m_noteSounding = false; // a note the repeat (or the button) started has not ended yet
    int16_t m_soundingNote = 0;
    bool m_releasingOthers = false;
};
