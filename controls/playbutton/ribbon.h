#pragma once

#include <QAbstractButton>

namespace TbnPlayer {

// One toggle of the play button, drawn as half of a rounded two-part button.
class Ribbon : public QAbstractButton
{
    Q_OBJECT

public:
    enum class Symbol { PlayStop, Pause };
    enum class Side { Left, Right };

    Ribbon(Symbol symbol, Side side, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    Symbol m_symbol;
    Side m_side;
    bool m_hovered = false;
};

} // namespace TbnPlayer
