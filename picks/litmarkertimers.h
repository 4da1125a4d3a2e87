#pragma once

#include <functional>
#include <vector>

class QObject;
class QTimer;

// The timers tmPicks(k) of markers that the player lights while their pick step sounds: when
// timer k fires, marker k is put back (unlit) and the timer stops. Timers are made on demand and
// belong to the marker set's object.
class LitMarkerTimers
{
public:
    // `owner` parents the timers; `unlight(k)` puts marker k back.
    LitMarkerTimers(QObject *owner, std::function<void(int)> unlight);
    LitMarkerTimers(const LitMarkerTimers &) = delete;
    LitMarkerTimers &operator=(const LitMarkerTimers &) = delete;

    int count() const { return int(m_timers.size()); }
    // Timers 0..k exist afterwards.
    void ensure(int k);
    QTimer *timer(int k) const;
    // Out-of-range indexes are passed over; a negative interval counts as 0.
    void setEnabled(int k, bool enabled);
    void setInterval(int k, int ms);

private:
    QObject *m_owner;
    std::function<void(int)> m_unlight;
    std::vector<QTimer *> m_timers;
};
