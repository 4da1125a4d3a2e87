#include "actiongate.h"

#include <QMetaObject>

ActionGate::ActionGate(QObject *parent) : QObject(parent) {}

ActionGate::~ActionGate() = default;

ActionGate::Scope::Scope(ActionGate &gate) : m_gate(gate)
{
    m_gate.enter();
}

ActionGate::Scope::~Scope()
{
    m_gate.leave();
}

void ActionGate::whenIdle(std::function<void()> work)
{
    if (!busy() && m_waiting.empty()) {
        const Scope running(*this);
        work();
        return;
    }
    m_waiting.push_back(std::move(work));
    if (!busy())
        postFlush();
}

void ActionGate::later(std::function<void()> work)
{
    m_waiting.push_back(std::move(work));
    if (!busy())
        postFlush();
}

void ActionGate::leave()
{
    if (m_depth == 0)
        return;
    if (--m_depth == 0 && !m_waiting.empty())
        postFlush();
}

void ActionGate::postFlush()
{
    // Posted, not called: whatever ended the work may still be on the stack.
    if (m_flushPosted)
        return;
    m_flushPosted = true;
    QMetaObject::invokeMethod(this, &ActionGate::flush, Qt::QueuedConnection);
}

void ActionGate::flush()
{
    m_flushPosted = false;
    // Inside work that lets events run the waiting work stays waiting: its end posts again.
    while (!busy() && !m_waiting.empty()) {
        std::function<void()> work = std::move(m_waiting.front());
        m_waiting.pop_front();
        const Scope running(*this);
        work();
    }
}
