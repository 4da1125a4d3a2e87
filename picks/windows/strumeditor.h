#pragma once

#include "litmarkertimers.h"
#include "playerinterfaces.h"
#include "strumeditormodel.h"

#include <QWidget>

#include <array>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QToolButton;
class StringTable;

// The pick editor "Strum Editor": a borderless window laid over the main window so that its six
// string rows line up with the string buttons. It shows the working pick as a time line two 4/4
// bars wide, a red dot for every pluck and a grey bar for every interval end, which the user drags,
// adds and deletes; below the title a strip holds the tools, the volume and attack sliders, OK and
// Cancel, and a set-up panel lays down a regular pattern. Every change goes to the working pick at
// once (StrumEditorModel). While the player plays the working pick it lights the dots (PluckDisplay).
class StrumEditor : public QWidget, public PluckDisplay
{
    Q_OBJECT
public:
    enum class Tool { None, AddInterval, AddNote };

    StrumEditor(StrumEditorModel &model, const StringTable &strings, QWidget *parent = nullptr);
    ~StrumEditor() override;

    // Where the string rows are (centre heights, editor pixels, string 1..6) and how thick; the
    // set-up panel goes to the left unless the guitar is left-handed.
    void setRows(const std::array<double, 6> &centres, double thickness, bool setUpOnLeft);
    // The part of the editor where the window below shows through (the string buttons beside
    // the rows); the time line runs beside it. An empty rectangle: the editor is whole.
    void setShowThrough(const QRect &area);

    // Whether a new pick is being made (else the selected one is edited), and the group's name
    // for the title of a new pattern.
    bool AddStrum = false;
    QString groupName;
    // Starts editing the pick `key` named `name`.
    void Edit(int32_t key, const QString &name);
    const QString &pickName() const { return m_name; }

    // Geometry, for the tests and the benchmark (editor pixels).
    double scale() const;
    double timeToX(double time) const;
    QPointF dotCentre(int entry) const;
    double dotSize() const { return m_dotSize; }
    int selectedEntry() const { return m_selected; }
    Tool tool() const { return m_tool; }

    // PluckDisplay (dot k is entry k of the table).
    int count() const override { return int(m_colours.size()); }
    void ensure(int k) override;
    int32_t color(int k) const override;
    void setColor(int k, int32_t color) override;
    void setTimerEnabled(int k, bool enabled) override;
    void setTimerInterval(int k, int ms) override;

signals:
    // OK: the manager stores the working pick (new or over the edited one).
    void accepted(bool addStrum, const QString &name);
    void cancelled();
    // A line for the main window's message line.
    void messageLine(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void buildStrip();
    void buildSetUp();
    void layoutPanels();
    int hitEntry(const QPointF &at) const;
    int32_t timeAt(double x) const;
    int16_t stringAt(double y) const;
    void select(int entry);
    void refreshControls();
    void nudge(int by);
    void timeSignatureChosen(int index);
    void buildPattern();
    void finishDrag(const QPointF &at);
    // The time line's horizontal extent (editor pixels), beside what shows through.
    double lineLeft() const;
    double lineWidth() const;

    StrumEditorModel &m_model;
    const StringTable &m_strings;
    QString m_name;
    std::array<double, 6> m_rows{};
    double m_rowThickness = 3;
    double m_dotSize = 12;
    bool m_setUpOnLeft = true;
    QRect m_showThrough;
    int32_t m_barLength = 768;
    int m_guidesPerBar = 4;

    int m_selected = -1;
    int m_pressed = -1;
    bool m_moved = false;
    QPointF m_dragAt;
    Tool m_tool = Tool::None;

    std::vector<int32_t> m_colours;
    LitMarkerTimers m_timers{this, [this](int k) { setColor(k, Red); }};

    QFrame *m_strip = nullptr;
    QFrame *m_setUp = nullptr;
    std::array<QToolButton *, 4> m_ribbons{};
    std::array<QToolButton *, 2> m_nudges{};
    QSlider *m_volume = nullptr;
    QLabel *m_volumeLabel = nullptr;
    QSlider *m_attack = nullptr;
    QLabel *m_position = nullptr;
    QComboBox *m_signature = nullptr;
    QComboBox *m_bars = nullptr;
    QLineEdit *m_picksPerBar = nullptr;
    QComboBox *m_guides = nullptr;
};
