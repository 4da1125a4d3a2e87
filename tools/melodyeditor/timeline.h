#pragma once

#include <QWidget>

#include <vector>

class AnonChordsModel;
class QLabel;

// One melody note on the time line (Picture1(i)): red, yellow when selected. A click selects it.
class NoteBar : public QWidget
{
    Q_OBJECT
public:
    NoteBar(int index, QWidget *parent);
    int index() const { return m_index; }
    bool selected() const { return m_selected; }
    void setSelected(bool selected);
    void setText(const QString &text);
    // The note is sounding now (the player reports it): drawn with a bright rim.
    bool sounding() const { return m_sounding; }
    void setSounding(bool sounding);

signals:
    void clicked(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    int m_index;
    bool m_selected = false;
    QString m_text;
    bool m_sounding = false;
};

// The time line (Picture2): 720 units across, the hint Label2 along its top, grid lines below it
// and one bar per melody note.
class TimeLine : public QWidget
{
    Q_OBJECT
public:
    TimeLine(AnonChordsModel &model, QWidget *parent);

    QLabel *Label2() const { return m_label2; }
    // Picture1(i), or nullptr.
    NoteBar *bar(int index) const;
    // Where bar `index` goes for the model's timing.
    QRect barRect(int index) const;
    // The x of time t (0..720).
    double xOf(double t) const;
    // Height of the grid area below the hint.
    int gridTop() const;

    void syncBars();
    void syncSelection();
    // Bar index sounds now; -1 for none.
    void setSounding(int index);

    QSize sizeHint() const override { return {520, 170}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    AnonChordsModel &m_model;
    QLabel *m_label2;
    std::vector<NoteBar *> m_bars;
    int m_sounding = -1;
};
