#pragma once

#include <QWidget>

class QLabel;
class StringTable;

// The About window, also the splash at start-up: a picture with the program's name, its
// version and its legal notice. Borderless, rounded, centred; a click on it closes it.
class Aboutform : public QWidget
{
    Q_OBJECT
public:
    explicit Aboutform(const StringTable &strings, QWidget *parent = nullptr);

    // "Ver " + major.minor.revision.
    static QString versionText(const StringTable &strings);
    void centreOnScreen();

signals:
    void closedByClick();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    const StringTable &m_strings;
    QLabel *m_labels[3];
};
