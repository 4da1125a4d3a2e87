#pragma once

#include <QWidget>

namespace shapeDeck {

// The chooser's panel: fills the control, carries the caption and holds the other parts.
class DeckPanel : public QWidget
{
    Q_OBJECT

public:
    explicit DeckPanel(QWidget *parent = nullptr);

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);

    // Where the caption goes: the band below the pictures when it is tall enough, otherwise
    // the whole panel (behind the pictures, showing where they are hidden).
    void setCaptionArea(const QRect &below, const QRect &whole);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_caption;
    QRect m_below;
    QRect m_whole;
};

} // namespace shapeDeck
