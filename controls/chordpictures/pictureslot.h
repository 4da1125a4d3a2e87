#pragma once

#include <QPixmap>
#include <QWidget>

namespace shapeDeck {

// One chord picture of the chooser. The host gives it a picture (drawn at the slot's size, or
// scaled to it) and frames the selected one with BorderStyle 1. A left click raises clicked.
class PictureSlot : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QPixmap Picture READ Picture WRITE setPicture)
    Q_PROPERTY(int BorderStyle READ BorderStyle WRITE setBorderStyle)

public:
    enum { NoBorder = 0, FixedSingle = 1 };

    explicit PictureSlot(QWidget *parent = nullptr);

    QPixmap Picture() const { return m_picture; }
    void setPicture(const QPixmap &picture);

    // 0 no frame, 1 a frame (the selected picture); other values read as 1.
    int BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(int style);

    // Set by the chooser: the keyboard cursor is on this picture.
    bool focusMark() const { return m_focusMark; }
    void setFocusMark(bool on);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QPixmap m_picture;
    int m_borderStyle = NoBorder;
    bool m_focusMark = false;
    bool m_hovered = false;
    bool m_pressed = false;
};

} // namespace shapeDeck
