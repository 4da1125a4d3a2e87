/*
 * Turns a pick's written steps into dot positions. Time builds up from the delays, and each
 * negative delay closes an interval and moves the bar on by its length. Time is then turned into
 * twips through the dot width. With Orientation -1, placement starts from the total of the
 * interval lengths, so time runs back toward vRight.
 */
#include "pickpractice.h"

#include "picksequence.h"

#include <cmath>

QList<clsPickPractice::Dot> clsPickPractice::GetPicks(int32_t pStrumPointer, const Area &area) const
{
    QList<Dot> dots;
    if (!m_picks.contains(pStrumPointer))
        return dots;
    const double perUnit = scale(area);
    const double start =
        area.Orientation == -1 ? std::nearbyint(m_picks.TotalDelayFromKey(pStrumPointer) * perUnit) : 0.0;
    int32_t barTime = 0;
    int32_t offset = 0;
    const int16_t limit = m_picks.LimitFromKey(pStrumPointer);
    for (int k = 0; k <= limit; ++k) {
        const int32_t delay = m_picks.DelayFromKey(pStrumPointer, k);
        if (delay < 0) {
            // An interval end: the next interval starts a full length on, whatever the plucks add up to.
            barTime += -delay;
            offset = 0;
            continue;
        }
        offset += delay;
        Dot dot;
        dot.step = k;
        dot.time = barTime + offset;
        dot.string = m_picks.StringsFromKey(pStrumPointer, k);
        // With dotWidth 200, i.e. 2 twips per unit, a pluck 50 units in lies 100 twips from start
        // in the direction of Orientation, shifted back by half a dot.
        dot.left = start + area.vRight + area.Orientation * dot.time * perUnit - area.Orientation * area.dotWidth / 2;
        dot.top = area.vPickBottom - area.vStringSpread * (dot.string - 1) / 5 - area.Mirror * area.dotHeight / 2;
        dots << dot;
    }
    return dots;
}
