#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

class DialogueService;
class GuitarGraphics;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabWidget;
class StringTable;

// The guitar picture chooser "Guitar picture...": which guitar is shown, how large, right- or
// left-handed, seen on the lap or as in a mirror. Its first tab lists the guitars with a size
// slider, its second the hand and the view; the preview beside them shows the guitar or the
// look of the hand and view chosen. Nothing changes until OK hands the choices to the guitar
// settings.
class Backdrop : public QWidget
{
    Q_OBJECT
public:
    // previewFolder: where the four pictures of the hand and view choices are (the shipped
    // guitar folder).
    Backdrop(GuitarGraphics &graphics, const StringTable &strings, DialogueService &dialogues,
             const QString &previewFolder, QWidget *parent = nullptr);
    ~Backdrop() override;

    // Opening with the hand (1 right-handed, -1 left-handed) and view (1 lap, -1 mirror) the
    // fretboard shows: the guitars are listed with the one shown selected, the size slider
    // shows the guitar's size, and the window is ready for choices.
    void Open(int orientation, int mirror);
    bool isReady() const { return m_ready; }
    // Text and preview grown (or shrunk) by the screen's factor, as the main window's are.
    void scaleTo(double factor);

    QString chosenGuitar() const { return m_chosen; }
    int chosenOrientation() const { return m_orientation; }
    int chosenMirror() const { return m_mirror; }
    // What the preview shows: a picture file, one of "R", "RM", "L", "LM", or empty after a
    // failure (the preview then shows the error).
    QString previewSource() const { return m_previewSource; }

signals:
    // OK: the choices went to the guitar settings; the guitar is to be displayed again.
    void accepted();
    // OK or Cancel (or the window's close box): the window is going.
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void build(const QString &previewFolder);
    void setTexts();
    void guitarClicked();
    void showPreview();
    void ok();
    void finish();

    GuitarGraphics &m_graphics;
    const StringTable &m_strings;
    DialogueService &m_dialogues;
    QTabWidget *m_tabs = nullptr;
    QWidget *m_pictureFrame = nullptr;
    QListWidget *m_file1 = nullptr;
    QLabel *m_sizeLabel = nullptr;
    QSlider *m_hScroll1 = nullptr;
    QLabel *m_imShow = nullptr;
    QGroupBox *m_frameHand = nullptr;
    QGroupBox *m_frameMirror = nullptr;
    QRadioButton *m_option7 = nullptr;
    QRadioButton *m_option8 = nullptr;
    QRadioButton *m_option1 = nullptr;
    QRadioButton *m_option2 = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;

    QString m_chosen;
    int m_orientation = 1;
    int m_mirror = 1;
    int m_mirrorAtOpening = 1;
    bool m_ready = false;
    bool m_finishing = false;
    QString m_previewSource;
};
