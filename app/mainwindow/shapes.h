#pragma once

#include <QColor>
#include <QLineF>
#include <QWidget>

// A line drawn between two end points given in its parent's coordinates (the string-marker
// lines Line1(i)). The widget covers the line's bounding box.
class LineControl : public QWidget
{
    Q_OBJECT
public:
    explicit LineControl(QWidget *parent = nullptr);

    // End points in the parent's pixels.
    QLineF line() const { return m_line; }
    void setLine(const QLineF &line);
    void setPen(const QColor &colour, int width);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLineF m_line;
    QColor m_colour = QColor(220, 40, 40);
    int m_width = 3;
};

// A filled ellipse (the note-colour swatches Shape1(i)).
class ShapeControl : public QWidget
{
    Q_OBJECT
public:
    explicit ShapeControl(QWidget *parent = nullptr);

    QColor FillColor() const { return m_fill; }
    void setFillColor(const QColor &colour);
    // A colour as the window system stores it: blue-green-red, &H00BBGGRR.
    static QColor fromBgr(quint32 bgr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_fill = Qt::white;
};
