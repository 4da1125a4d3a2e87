#pragma once

#include <QObject>

#include <array>

class LineControl;
class QColor;
class QToolButton;
class QWidget;
class StringTable;

// The six string buttons SSRibbon1(0..5) of the pick panel with their marker lines Line1(1..6).
// Button i sounds the chord's string i + 1, which the user knows as string 6 - i.
class StringPanel : public QObject
{
    Q_OBJECT
public:
    StringPanel(QWidget *pickPanel, const StringTable &strings, QObject *parent = nullptr);

    QToolButton *button(int i) const { return m_buttons.at(size_t(i)); }
    // Line1(i), i = 1..6.
    LineControl *line(int i) const { return m_lines.at(size_t(i - 1)); }

    void setCaptions();
    // Button i takes the colour of the note held on its string (an invalid colour: its own look).
    void setButtonColour(int i, const QColor &colour);
    // A pressed button that looks released (the pause between the tuner's repeated notes).
    void setRestingLook(int i, bool resting);
    // Swaps the string controls top to bottom (the mirror view of the guitar).
    void Mirror();
    // Swaps the buttons and the string lines left for right within a strip that wide.
    void flipSides(int stripWidth);
    // The lines stand to the right of the buttons (the left-handed arrangement).
    bool linesRightOfButtons() const;

signals:
    // A string button went down (pressed true) or up; string is 1..6.
    void stringToggled(int string, bool pressed);

private:
    void toggled(int i, bool pressed);

    const StringTable &m_strings;
    std::array<QToolButton *, 6> m_buttons{};
    std::array<LineControl *, 6> m_lines{};
};
