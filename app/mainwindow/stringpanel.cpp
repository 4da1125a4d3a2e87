/*
 * Drives the six string toggle buttons and their marker lines on the pick panel. Button i is
 * paired with line i, so pressing it shows the line and emits a 1-based string number. Colours and
 * the resting look come from style sheets. flipSides reflects every control horizontally across
 * the strip, and Mirror swaps the vertical places of opposite strings.
 */
#include "stringpanel.h"

#include "shapes.h"
#include "stringtable.h"

#include <QColor>
#include <QStyle>
#include <QToolButton>

StringPanel::StringPanel(QWidget *pickPanel, const StringTable &strings, QObject *parent)
    : QObject(parent), m_strings(strings)
{
    for (int i = 0; i < 6; ++i) {
        auto *line = new LineControl(pickPanel);
        line->setObjectName(QStringLiteral("Line1(%1)").arg(i + 1));
        // A line stays hidden until its button is checked.
        line->hide();
        m_lines[size_t(i)] = line;
        auto *b = new QToolButton(pickPanel);
        b->setObjectName(QStringLiteral("SSRibbon1(%1)").arg(i));
        b->setCheckable(true);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::toggled, this, [this, i](bool on) { toggled(i, on); });
        m_buttons[size_t(i)] = b;
    }
}

void StringPanel::setCaptions()
{
    for (int i = 0; i < 6; ++i) {
        // Captions run backwards: button 0 shows 6 and button 5 shows 1.
        m_buttons[size_t(i)]->setText(QString::number(6 - i));
        m_buttons[size_t(i)]->setToolTip(m_strings.text(92) + QString::number(6 - i) + QStringLiteral(". "));
    }
}

void StringPanel::setButtonColour(int i, const QColor &colour)
{
    if (i < 0 || i >= int(m_buttons.size()))
        return;
    QToolButton *b = m_buttons[size_t(i)];
    // An invalid colour clears the style sheet, so the button returns to its default look.
    if (!colour.isValid()) {
        b->setStyleSheet(QString());
        return;
    }
    // The caption stays readable on dark and light colours alike; pressed, the colour darkens.
    const QString text = colour.lightnessF() < 0.5 ? QStringLiteral("white") : QStringLiteral("black");
    b->setStyleSheet(QStringLiteral("QToolButton { background: %1; color: %2; }"
                                    " QToolButton:checked { background: %3; }")
                         .arg(colour.name(), text, colour.darker(125).name()));
}

void StringPanel::setRestingLook(int i, bool resting)
{
    QToolButton *b = m_buttons.at(size_t(i));
    // An unchanged value skips the costly repolish.
    if (b->property("resting").toBool() == resting)
        return;
    b->setProperty("resting", resting);
    // The style sheet looks at the property: it is applied again.
    b->style()->unpolish(b);
    b->style()->polish(b);
}

void StringPanel::toggled(int i, bool pressed)
{
    m_lines[size_t(i)]->setVisible(pressed);
    emit stringToggled(i + 1, pressed);
}

void StringPanel::flipSides(int stripWidth)
{
    for (int i = 0; i < 6; ++i) {
        QToolButton *b = m_buttons[size_t(i)];
        // Reflects across the strip: width 400, x 10 and button width 30 gives x 360.
        b->move(stripWidth - b->x() - b->width(), b->y());
        LineControl *l = m_lines[size_t(i)];
        const QLineF line = l->line();
        l->setLine(QLineF(stripWidth - line.x1(), line.y1(), stripWidth - line.x2(), line.y2()));
    }
}

bool StringPanel::linesRightOfButtons() const
{
    return m_lines[0]->line().x1() > m_buttons[0]->x();
}

void StringPanel::Mirror()
{
    // Pairs 0 and 5, 1 and 4, 2 and 3 exchange only their y values; x stays where it is.
    for (int i = 1; i <= 3; ++i) {
        LineControl *a = m_lines[size_t(i - 1)];
        LineControl *b = m_lines[size_t(6 - i)];
        QLineF la = a->line(), lb = b->line();
        const double ay1 = la.y1(), ay2 = la.y2();
        la.setP1(QPointF(la.x1(), lb.y1()));
        la.setP2(QPointF(la.x2(), lb.y2()));
        lb.setP1(QPointF(lb.x1(), ay1));
        lb.setP2(QPointF(lb.x2(), ay2));
        a->setLine(la);
        b->setLine(lb);
        QToolButton *ba = m_buttons[size_t(i - 1)];
        QToolButton *bb = m_buttons[size_t(6 - i)];
        const int top = ba->y();
        ba->move(ba->x(), bb->y());
        bb->move(bb->x(), top);
    }
}
