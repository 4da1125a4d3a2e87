#pragma once

#include "extrachordfilter.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The chord filter window: a frameless panel whose painted background (Image1) carries the
// title line and a close area at its right edge, and is dragged to move the window.
class frmExtraChord : public QWidget
{
    Q_OBJECT
public:
    frmExtraChord(ExtraChordFilter &filter, const StringTable &strings, QWidget *parent = nullptr);
    ~frmExtraChord() override;

    ExtraChordFilter &filter() { return m_filter; }

    // Where the window first goes: right of the main window's task tabs, level with the
    // stored-chord strip.
    static QPoint initialPosition(const QRect &mainWindow, int taskTabsHeight, int storedStripTop);

    // The window's first place (see initialPosition); later it keeps where the user left it.
    void setInitialPosition(const QPoint &position);
    // Loads (once) and shows the window in front; the Library tool calls SetParameters first.
    void showFilter();
    // The Designer chords task hides the window while filter mode is on.
    void hideForTask();
    // The main window was restored from minimised: the window comes back when it is wanted.
    void mainWindowRestored();

    QLineEdit *box(ExtraChordFilter::Box box) const { return m_boxes[size_t(box)]; }
    QCheckBox *chkMutes() const { return m_chkMutes; }
    QPushButton *cmdFind() const { return m_cmdFind; }
    // The close area of the background, in window coordinates.
    QRect closeArea() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // The whole window on its screen, wherever its remembered place would put it.
    void keepOnScreen();

    void syncTexts();
    void takeTexts();
    QLabel *label(const char *name, int text);

    ExtraChordFilter &m_filter;
    const StringTable &m_strings;
    std::array<QLineEdit *, ExtraChordFilter::BoxCount> m_boxes{};
    QCheckBox *m_chkMutes = nullptr;
    QPushButton *m_cmdFind = nullptr;
    bool m_dragging = false;
    QPoint m_dragStart;
    bool m_positioned = false;
};
