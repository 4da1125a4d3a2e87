#pragma once

#include "anonchordsmodel.h"

#include <QWidget>

#include <array>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class TimeLine;
namespace TbnPlayer {
class tbxPlayButton;
}
namespace shapeDeck {
class chdPics;
}

// The melody and unknown-chord editor window. It shows the model and hands every user action
// to it; the main window reaches it through AnonChordsHost and the play signals.
//
// The play button is enabled only once the host says a player listens to playRequested.
class AnonChords : public QWidget
{
    Q_OBJECT
public:
    AnonChords(AnonChordsModel &model, const StringTable &strings, QWidget *parent = nullptr);
    ~AnonChords() override;

    AnonChordsModel &model() { return m_model; }

    // Loads the window (once), prepares it for the chord and shows it.
    void ShowForm(bool pValidChord, bool pEditMelody, bool pChordOnly);

    // Where the window goes over a main window: centred across, a tenth of the free height down.
    static QPoint placement(const QRect &mainWindow, const QSize &size);

    shapeDeck::chdPics *chdPics1() const { return m_chdPics1; }
    TbnPlayer::tbxPlayButton *tbxPlayButton1() const { return m_playButton; }
    TimeLine *Picture2() const { return m_timeLine; }

    // Whether a player listens to the play signals: the play button works only then.
    void setPlayerAttached(bool attached);

public slots:
    // The player sounds melody note index + 1 now (-1: none); its bar lights up.
    void noteSounding(int index);

signals:
    // The play button: play the chord (with its melody), pause, stop the sound.
    void playRequested();
    void pauseRequested();
    void silenceRequested();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildNamingPanel();
    void buildTabs();
    void syncAll();
    void syncNaming();
    void syncGrid();
    void syncFace();
    // The window, the chord pictures and the naming list sized for the window's font.
    void fitToFont();
    void finish();

    AnonChordsModel &m_model;
    const StringTable &m_strings;

    QFrame *m_frame1 = nullptr;
    QListWidget *m_list1 = nullptr;
    QComboBox *m_cmbRoot = nullptr;
    QLineEdit *m_txtName = nullptr;
    QLabel *m_label1 = nullptr;
    QLabel *m_image1 = nullptr;

    QTabWidget *m_ssTab1 = nullptr;
    QWidget *m_frame2 = nullptr;
    shapeDeck::chdPics *m_chdPics1 = nullptr;
    QWidget *m_melodyPage = nullptr;
    TimeLine *m_timeLine = nullptr;
    QLabel *m_label3 = nullptr;
    std::array<QLabel *, 4> m_lblQuant{};

    TbnPlayer::tbxPlayButton *m_playButton = nullptr;
    QPushButton *m_ssCommand1 = nullptr;
    QPushButton *m_ssCommand2 = nullptr;
    bool m_syncing = false;
    double m_designPoints = 0; // the font size the sizes were designed for
};
