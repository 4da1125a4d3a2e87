#pragma once

#include <QIcon>
#include <QObject>

class QLabel;
class QScrollBar;
class QToolButton;
class QWidget;
class StringTable;

// The pick tempo slider HScroll1 with its label Frame2, and the sound button Sound.
// The slider's value / 320 is the tempo and the tempo x 312.5 the beats per minute; the slider
// works in hundredths so that the start value 122.88 (120 beats per minute) is exact.
class TempoSoundPanel : public QObject
{
    Q_OBJECT
public:
    static constexpr double StartValue = 122.88;

    TempoSoundPanel(QWidget *panel, const StringTable &strings, QObject *parent = nullptr);

    QScrollBar *slider() const { return m_slider; }
    QLabel *label() const { return m_label; }
    QToolButton *soundButton() const { return m_sound; }

    double value() const;
    void setValue(double value);
    double Tempo() const { return value() / 320.0; }
    static long long BeatsPerMinute(double tempo);

    void setCaptions();
    // The sound button's look and tooltip for sound on (pressed) or off.
    void showSound(bool on);

signals:
    void tempoChanged(double tempo);
    void soundToggled(bool on);

private:
    void changed();

    const StringTable &m_strings;
    QLabel *m_label;
    QScrollBar *m_slider;
    QToolButton *m_sound;
    // The two faces of the sound button, made once: looking them up costs milliseconds.
    QIcon m_soundOn, m_soundOff;
};
