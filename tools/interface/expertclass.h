#pragma once

#include <QList>
#include <QObject>
#include <QString>

class StringTable;

// The tutorial panel's content: a main message followed by the tips of the current step,
// rolled so that each roll starts one tip further on.
class ExpertClass : public QObject
{
    Q_OBJECT
public:
    enum TipState : int16_t { Last = 0, Waiting = 1, Shown = -1 };
    struct Tip
    {
        int16_t number = 0;
        int16_t state = Waiting;
    };

    explicit ExpertClass(const StringTable &strings, QObject *parent = nullptr);

    // Replaces the tips with the three-digit numbers of tipText ("291 050 292") and sets the
    // help context; the panel is emptied.
    void Init(const QString &tipText, int context);
    // Shows the main message and every tip, starting at Ptr and wrapping; then moves Ptr on.
    void RollHelp();
    // withRoll: text becomes the main message and the tips roll; otherwise text alone is shown.
    void MainMessage(const QString &text, bool withRoll);

    int16_t Ptr() const { return m_ptr; }
    void setPtr(int16_t ptr) { m_ptr = ptr; }

    const QList<Tip> &tips() const { return m_tips; }
    const QString &panelText() const { return m_panelText; }
    int helpContext() const { return m_context; }
    // Sets the help context of the main window without touching the tips.
    void setHelpContext(int context);

signals:
    // The panel's text changed; the main window shows it in its message box.
    void panelTextChanged(const QString &text);
    // The help context of the main window (and the guitar window) changed.
    void helpContextChanged(int context);

private:
    void showInPanel(const QString &text);

    const StringTable &m_strings;
    QList<Tip> m_tips;
    int16_t m_ptr = 0;
    QString m_mainMessage;
    QString m_panelText;
    int m_context = 0;
};
