/*
 * Grows a vector of QTimer objects parented to the given owner, one per marker index. Each timer's
 * timeout calls the unlight callback with that timer's own index and then stops the timer, so a
 * started timer acts once.
 */
#include "litmarkertimers.h"

#include <QObject>
#include <QTimer>

#include <algorithm>

LitMarkerTimers::LitMarkerTimers(QObject *owner, std::function<void(int)> unlight)
    : m_owner(owner), m_unlight(std::move(unlight))
{
}

void LitMarkerTimers::ensure(int k)
{
    while (count() <= k) {
        const int index = count();
        auto *timer = new QTimer(m_owner);
        timer->setObjectName(QStringLiteral("tmPicks(%1)").arg(index));
        // The index is captured by value so each timer unlights its own marker; with the owner as
        // context, the connection ends when the owner is destroyed.
        QObject::connect(timer, &QTimer::timeout, m_owner, [this, index, timer] {
            m_unlight(index);
            timer->stop();
        });
        m_timers.push_back(timer);
    }
}

QTimer *LitMarkerTimers::timer(int k) const
{
    // Null for any index that ensure has not made yet.
    return k >= 0 && k < count() ? m_timers[size_t(k)] : nullptr;
}

void LitMarkerTimers::setEnabled(int k, bool enabled)
{
    QTimer *t = timer(k);
    if (!t)
        return;
    if (enabled)
        t->start();
    else
        t->stop();
}

void LitMarkerTimers::setInterval(int k, int ms)
{
    if (QTimer *t = timer(k))
        t->setInterval(std::max(0, ms));
}
