#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>

struct AppContext;
class MDIForm1;
class ProgramParts;

// The Standard chords demonstration: drives the main window as a user would (presses roots,
// picks chord shapes, plays and stores them, chooses a chord type in the chord selector, plays
// the stored chords) while the mouse pointer glides to each control where the window system
// lets a program move it. The pointer is never confined: Escape or any click of the user ends
// the demonstration at once. At the end, or when ended early, the chords it stored are deleted
// and Library chords is selected again.
class StandardDemoClass : public QObject
{
    Q_OBJECT
public:
    StandardDemoClass(AppContext &context, MDIForm1 &window, ProgramParts &parts);
    ~StandardDemoClass() override;

    // Every wait is multiplied by this (tests run the demonstration quickly).
    double waitScale = 1.0;
    // Told of every step as it starts ("root 3", "shape 0", "play 3", "store", ...).
    std::function<void(const QString &step)> stepTaken;

    // Runs the demonstration; false when the user ended it early.
    bool Proceed();
    // Waits of the play steps as asked for (before scaling), in ms: 0 when a MIDI error was pending.
    const QList<int> &playWaits() const { return m_playWaits; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Each step returns false once the user has ended the demonstration.
    bool wait(int ms);
    bool glideTo(const QWidget *control, QPoint offset = {});
    bool pressRoot(int n);
    bool pickShape(int k);
    bool playFor(int t);
    bool store();
    bool chooseChordType();
    bool playStoredChord(int k);
    bool selectTask(int task);
    bool step(const QString &name);
    // The chords stored are deleted and Library chords is selected.
    void finish();

    AppContext &m_context;
    MDIForm1 &m_window;
    ProgramParts &m_parts;
    QList<int> m_playWaits;
    bool m_cancelled = false;
};
