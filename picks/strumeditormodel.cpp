/*
 * Keeps the pick editor's table of entries at absolute times and converts between it and the
 * working pick's relative steps. load turns steps into times: an interval end adds its length to
 * the bar time and resets the pluck offset, and a pluck adds its delay to that offset. writeBack
 * does the reverse and replaces key 0's steps, then runs the attack rule. Every edit goes through
 * place or sort, then writeBack, so the working pick always matches the table.
 */
#include "strumeditormodel.h"

#include "picksequence.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

constexpr int32_t kWorking = PickSequenceClass::WorkingPickKey;

} // namespace

const QList<StrumEditorModel::TimeSignature> &StrumEditorModel::timeSignatures()
{
    static const QList<TimeSignature> list = {
        {1074, 768, 2}, {1075, 384, 2},  {1076, 576, 3}, {1077, 768, 4}, {1078, 960, 5},
        {1079, 576, 6}, {1080, 1344, 7}, {1081, 672, 7}, {1082, 864, 9}, {1083, 1152, 12},
    };
    return list;
}

QList<int> StrumEditorModel::guideLineChoices(int32_t barLength, int beats)
{
    QList<int> choices;
    if (beats <= 0 || barLength <= 0)
        return choices;
    // Example: bar 768, beats 4: h runs 4, 8, …, 36 (768/36 = 21, 768/40 = 19 stops it), and the
    // divisors kept are 4, 8, 12, 16, 24, 32.
    for (int h = beats; barLength / h >= 20; h += beats) {
        if (barLength % h == 0)
            choices << h;
    }
    return choices;
}

int StrumEditorModel::checkedPicksPerBar(const QString &typed)
{
    bool ok = false;
    const int n = typed.trimmed().toInt(&ok);
    if (!ok || n <= 0)
        return 6;
    return std::min(n, MaxPicksPerBar);
}

StrumEditorModel::StrumEditorModel(PickSequenceClass &picks) : m_picks(picks) {}

void StrumEditorModel::Edit(int32_t key)
{
    // The edited key and its attack are kept before the copy, so cancel can restore both.
    m_editedKey = key;
    m_picks.setCurrentPointer(key);
    m_savedAttack = m_picks.attack();
    m_picks.transferPick(key, kWorking);
    load();
}

void StrumEditorModel::load()
{
    m_entries.clear();
    m_picks.setCurrentPointer(kWorking);
    const clsPicks *pick = m_picks.pick(kWorking);
    if (pick && pick->colPick) {
        int32_t barTime = 0, offset = 0;
        for (const clsPick &step : *pick->colPick) {
            // Example: steps +0, +96, -768, +0 give entries at 0, 96, an end at 768, and 768.
            if (step.StrumDelay < 0) {
                barTime += -step.StrumDelay;
                offset = 0;
                m_entries.push_back({barTime, 0, 0});
            } else {
                offset += step.StrumDelay;
                m_entries.push_back(
                    {barTime + offset, step.StrumVolume, int16_t(std::clamp<int>(step.StrumString, 1, 6))});
            }
        }
    }
    // A pick needs an interval end to be edited: one 4/4 bar after its last pluck at least.
    if (lastBar() < 0) {
        // The added end sits at 768 or two units after the latest entry, whichever is later.
        int32_t end = 768;
        for (const Entry &e : m_entries)
            end = std::max(end, e.time + 2);
        m_entries.push_back({end, 0, 0});
    }
    sort();
    writeBack();
}

int StrumEditorModel::liveCount() const
{
    return int(std::count_if(m_entries.begin(), m_entries.end(), [](const Entry &e) { return e.live(); }));
}

int StrumEditorModel::barCount() const
{
    return int(std::count_if(m_entries.begin(), m_entries.end(), [](const Entry &e) { return e.live() && e.isBar(); }));
}

int StrumEditorModel::lastBar() const
{
    int last = -1;
    for (int i = 0; i < int(m_entries.size()); ++i) {
        const Entry &e = m_entries[size_t(i)];
        // With >=, of two ends at one time the later index wins.
        if (e.live() && e.isBar() && (last < 0 || e.time >= m_entries[size_t(last)].time))
            last = i;
    }
    return last;
}

void StrumEditorModel::sort()
{
    // Stable, so entries at one time keep their order; deleted entries, at time Deleted, sink to
    // the end.
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const Entry &a, const Entry &b) { return a.time < b.time; });
}

int StrumEditorModel::place(int index, bool wasLastBar)
{
    Entry &moved = m_entries[size_t(index)];
    // Latest time of any other live pluck and of any other live interval end, -1 when there is
    // none.
    int32_t lastDot = -1, lastBarTime = -1;
    for (int i = 0; i < int(m_entries.size()); ++i) {
        const Entry &e = m_entries[size_t(i)];
        if (i == index || !e.live())
            continue;
        if (e.isBar())
            lastBarTime = std::max(lastBarTime, e.time);
        else
            lastDot = std::max(lastDot, e.time);
    }
    if (moved.isBar()) {
        // The last end may not reach the latest pluck. Example: last pluck at 700, end dragged to
        // 650, becomes 702.
        if (wasLastBar && moved.time <= lastDot)
            moved.time = lastDot + 2;
        // At time 0 the first interval would have length 0, and a step of delay 0 reads as a
        // pluck.
        moved.time = std::max(moved.time, 1);
        // Two interval ends at one time would make an interval of no length.
        for (bool clash = true; clash;) {
            clash = false;
            for (int i = 0; i < int(m_entries.size()); ++i) {
                const Entry &e = m_entries[size_t(i)];
                if (i != index && e.live() && e.isBar() && e.time == moved.time) {
                    ++moved.time;
                    clash = true;
                }
            }
        }
    } else {
        // A pluck at or past the last end is pulled one unit before it, so the end stays last.
        if (lastBarTime >= 0 && moved.time >= lastBarTime)
            moved.time = lastBarTime - 1;
        moved.time = std::max(moved.time, 0);
    }
    // Sorting moves entries: keep track of this one.
    std::vector<int> order(m_entries.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [this](int a, int b) { return m_entries[size_t(a)].time < m_entries[size_t(b)].time; });
    std::vector<Entry> sorted;
    sorted.reserve(m_entries.size());
    // The moved entry's new position is found while rebuilding in sorted order, so the caller can
    // keep it selected.
    int newIndex = index;
    for (int k = 0; k < int(order.size()); ++k) {
        if (order[size_t(k)] == index)
            newIndex = k;
        sorted.push_back(m_entries[size_t(order[size_t(k)])]);
    }
    m_entries = std::move(sorted);
    writeBack();
    return newIndex;
}

int StrumEditorModel::moveDot(int index, int32_t time, int16_t string)
{
    // Bad indexes and interval ends are left alone, and the index is returned unchanged.
    if (index < 0 || index >= int(m_entries.size()) || m_entries[size_t(index)].isBar())
        return index;
    m_entries[size_t(index)].time = time;
    m_entries[size_t(index)].string = std::clamp<int16_t>(string, 1, 6);
    return place(index, false);
}

int StrumEditorModel::moveBar(int index, int32_t time)
{
    if (index < 0 || index >= int(m_entries.size()) || !m_entries[size_t(index)].isBar())
        return index;
    // Taken before the move, since the move can change which end is last.
    const bool wasLast = index == lastBar();
    m_entries[size_t(index)].time = time;
    return place(index, wasLast);
}

int StrumEditorModel::addBar(int32_t time)
{
    const int last = lastBar();
    // A new end later than every existing end, or the first end of all, becomes the last and takes
    // the last-end rule.
    const bool beyond = last < 0 || time > m_entries[size_t(last)].time;
    m_entries.push_back({time, 0, 0});
    return place(int(m_entries.size()) - 1, beyond);
}

int StrumEditorModel::addNote(int32_t time, int16_t string)
{
    // New plucks start at full volume.
    m_entries.push_back({time, 127, std::clamp<int16_t>(string, 1, 6)});
    return place(int(m_entries.size()) - 1, false);
}

bool StrumEditorModel::deleteEntry(int index)
{
    if (index < 0 || index >= int(m_entries.size()) || !m_entries[size_t(index)].live())
        return false;
    if (m_entries[size_t(index)].isBar()) {
        // The last end, or a sole one, stays, so the pick always closes with an interval end.
        if (barCount() < 2 || index == lastBar())
            return false;
    } else if (liveCount() < 2) {
        return false;
    }
    // The entry is only marked: sort moves it to the back and writeBack skips it, but it stays in
    // the table.
    m_entries[size_t(index)].time = Deleted;
    sort();
    writeBack();
    return true;
}

void StrumEditorModel::setVolume(int index, int16_t volume)
{
    if (index < 0 || index >= int(m_entries.size()) || m_entries[size_t(index)].isBar())
        return;
    m_entries[size_t(index)].volume = std::clamp<int16_t>(volume, 0, 127);
    writeBack();
}

void StrumEditorModel::setAttack(int16_t attack)
{
    m_picks.setCurrentPointer(kWorking);
    m_picks.setAttack(std::max<int16_t>(1, attack));
    // Played delays are recomputed from the written ones under the new attack.
    m_picks.processAttack(false);
}

void StrumEditorModel::newPattern(int32_t barLength, int bars, int picksPerBar)
{
    m_entries.clear();
    picksPerBar = std::clamp(picksPerBar, 1, MaxPicksPerBar);
    // Example: bar 768, 12 picks: step = 768/12 − 2 = 62, so plucks at 0, 62, …, 682 and the end
    // at 768. With bars 0 or less the table is left empty.
    const auto step = int32_t(std::nearbyint(double(barLength) / picksPerBar - 2));
    for (int b = 1; b <= bars; ++b) {
        for (int j = 0; j < picksPerBar; ++j)
            m_entries.push_back({(b - 1) * barLength + j * step, 127, int16_t(j % 6 + 1)});
        m_entries.push_back({b * barLength, 0, 0});
    }
    sort();
    writeBack();
}

void StrumEditorModel::cancel()
{
    // setAttack works on key 0, so this restores the working pick's attack before the edited key
    // becomes current.
    setAttack(m_savedAttack);
    m_picks.setCurrentPointer(m_editedKey);
}

void StrumEditorModel::writeBack()
{
    auto steps = std::make_shared<PickSteps>();
    // previous is the time of the last live entry of either kind, and previousBar that of the last
    // interval end.
    int32_t previous = 0, previousBar = 0;
    for (const Entry &e : m_entries) {
        if (!e.live())
            continue;
        clsPick step;
        if (e.isBar()) {
            step.StrumString = 1;
            // Interval length counts from the previous end. Example: ends at 768 and 1536 both
            // give -768, while plucks count from the entry just before them.
            step.StrumDelay = -(e.time - previousBar);
            previousBar = e.time;
        } else {
            step.StrumString = e.string;
            step.StrumDelay = e.time - previous;
            step.StrumVolume = e.volume;
        }
        previous = e.time;
        steps->push_back(step);
    }
    m_picks.setCurrentPointer(kWorking);
    m_picks.setPicks(steps);
    // The played delays follow from the written ones under the working pick's attack.
    m_picks.processAttack(false);
}
