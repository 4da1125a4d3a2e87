#pragma once

#include <QRect>
#include <QWidget>

namespace TbnPlayer {

class Ribbon;

// The play button: two toggles side by side, play/stop (SSRibbon1, down while playing) and
// pause (SSRibbon2, usable only while playing). The control keeps no data of the program; it
// reports presses as ePlay, ePause and eStop. A host that drives the button itself marks it
// with its own guard (for example a dynamic "Tag" property) and ignores the events meanwhile.
//
// States: stopped (play up, pause disabled) -> play pressed -> playing (pause enabled)
// -> pause pressed -> paused (play down, pause down) -> play released -> stopped.
class tbxPlayButton : public QWidget
{
    Q_OBJECT
    // Down (true) or up (false) of the play/stop toggle; writing it acts like a press.
    Q_PROPERTY(bool Value READ Value WRITE setValue)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)

public:
    static constexpr int TwipsPerPixel = 15;

    // Where the parts go for a control of a given width, all in twips.
    struct Layout
    {
        int height = 0;
        QRect playStop; // SSRibbon1
        QRect pause;    // SSRibbon2
    };
    static Layout layoutFor(int widthTwips);

    explicit tbxPlayButton(QWidget *parent = nullptr);
    ~tbxPlayButton() override;

    bool Value() const;
    // Puts the play/stop toggle down or up. A change raises ePlay or eStop as a press does;
    // writing the state the toggle already has changes nothing and raises nothing.
    void setValue(bool down);

    bool Enabled() const { return isEnabled(); }
    // Enables or disables the control and its play/stop toggle. The pause toggle is disabled
    // either way and becomes usable again when play is next pressed. (This hides
    // QWidget::setEnabled on purpose: call it through this class or the "Enabled" property.)
    void setEnabled(bool enabled);

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

signals:
    void ePlay();
    void ePause();
    void eStop();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void playStopToggled();
    void placeParts();

    Ribbon *SSRibbon1;
    Ribbon *SSRibbon2;
    // Counts presses of the play/stop toggle, so that a press handled while another one lets
    // window events run wins over the older one (which then raises nothing).
    quint64 m_pressCount = 0;
};

} // namespace TbnPlayer
