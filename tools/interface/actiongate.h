#pragma once

#include <QObject>

#include <deque>
#include <functional>

// Work of the program that lets window events run part-way through (a tool's action, a handler
// of the chord selector or of the tuning list) must not have its tool or window released under
// it by an event that arrives meanwhile. While such work runs, task switches, re-entries and
// releases wait here; once all of it is over they run, in the order they came.
class ActionGate : public QObject
{
    Q_OBJECT
public:
    explicit ActionGate(QObject *parent = nullptr);
    ~ActionGate() override;

    // Whether work is running (nested work counted).
    bool busy() const { return m_depth > 0; }

    // Marks work as running for as long as it lives.
    class Scope
    {
    public:
        explicit Scope(ActionGate &gate);
        ~Scope();
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        ActionGate &m_gate;
    };

    // Work begins and ends (a Scope does both; these serve work whose two ends lie apart).
    void enter() { ++m_depth; }
    void leave();

    // Runs `work` now when nothing runs and nothing waits; otherwise once it is all over.
    void whenIdle(std::function<void()> work);
    // Runs `work` after the event being handled, once nothing runs (never inside this call).
    void later(std::function<void()> work);

private:
    void postFlush();
    void flush();

    int m_depth = 0;
    bool m_flushPosted = false;
    std::deque<std::function<void()>> m_waiting;
};
