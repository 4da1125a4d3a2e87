/*
 * Keeps the pick collection. Each pick has a numeric key and a shared list of steps, and one key
 * is current: most accessors and setters act on that pick. A step holds a written delay, where a
 * negative value closes an interval with its length, and a played delay; applyAttack converts
 * between the two using the pick's attack, with 128 leaving delays unchanged. When the outline and
 * the link object are set, they are updated on transfer, deletion and group removal. The
 * in-sequence picks give the song's step total, the ordinals, the pick list and the saved section.
 */
#include "picksequence.h"

#include "helpers.h"
#include "pickoutline.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

int32_t saturate32(long long v)
{
    // Clamps to the int32 range; used wherever long long sums or scaled delays go back into stored
    // fields.
    return int32_t(std::clamp<long long>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

const clsPick *stepAt(const clsPicks *pick, int i)
{
    // A null pick, a missing step list or an index outside the list all give null, which callers
    // turn into default values.
    if (!pick || !pick->colPick || i < 0 || i >= int(pick->colPick->size()))
        return nullptr;
    return &(*pick->colPick)[size_t(i)];
}

} // namespace

clsPicks::clsPicks() : colPick(std::make_shared<PickSteps>())
{
    // A new pick starts with one step on string 1, with delays and volume at 0.
    colPick->push_back(clsPick{1, 0, 0, 0});
}

void clsPicks::addPick(int16_t pString, int16_t pVolume, int32_t pDelay)
{
    if (!colPick)
        colPick = std::make_shared<PickSteps>();
    // The played delay stays 0 until applyAttack fills it in.
    colPick->push_back(clsPick{pString, pDelay, pVolume, 0});
}

void applyAttack(clsPicks &pick, bool fromFile)
{
    if (!pick.colPick)
        return;
    PickSteps &steps = *pick.colPick;
    // An attack below 1 counts as 128, so the scaling below never divides by zero or by a negative
    // number.
    const long long attack = pick.StrumAttack < 1 ? 128 : pick.StrumAttack;

    // From played to written delays, scaled by 128/attack: at attack 64, a played 10 becomes 20.
    if (fromFile) {
        long long s = 0;
        for (clsPick &step : steps) {
            if (step.StrumDelayOut >= 0) {
                step.StrumDelay = saturate32(MadeInteger(double(step.StrumDelayOut) * 128.0 / double(attack)));
                s += step.StrumDelayOut;
            } else {
                // This reverses the played-end rule further down: a played end of -100 after
                // plucks adding up to 50 gives a written end of -|-100-50| = -150.
                step.StrumDelay = saturate32(-std::llabs(step.StrumDelayOut - s));
                s = 0;
            }
        }
        return;
    }

    // Written to played, one interval at a time: the interval's length bounds its plucks.
    size_t first = 0;
    while (first < steps.size()) {
        size_t end = first;
        while (end < steps.size() && steps[end].StrumDelay >= 0)
            ++end;
        // Steps after the last interval end have no length to bound them and are only scaled.
        const bool hasEnd = end < steps.size();
        const long long length = hasEnd ? -static_cast<long long>(steps[end].StrumDelay) : 0;
        long long s = 0;
        for (size_t k = first; k < end; ++k) {
            long long d = MadeInteger(double(steps[k].StrumDelay) * double(attack) / 128.0);
            // Plucks are cut so their sum stays at most length-1: with length 100 and scaled
            // delays 60 and 60, the second becomes 39.
            if (hasEnd && s + d > length - 1)
                d = std::max(0LL, length - 1 - s);
            d = saturate32(d);
            steps[k].StrumDelayOut = int32_t(d);
            s += d;
        }
        if (hasEnd)
            steps[end].StrumDelayOut = saturate32(-std::llabs(s + steps[end].StrumDelay));
        first = end + 1;
    }
}

PickSequenceClass::PickSequenceClass(QObject *parent) : QObject(parent) {}

PickSequenceClass::~PickSequenceClass() = default;

void PickSequenceClass::clear()
{
    m_picks.clear();
    m_keyCounter = 0;
    // Resets the key counter, so new keys count up from 1 again, and makes the default key
    // current.
    m_current = DefaultPickKey;
    m_songStepTotal = -1;
    m_pickList.clear();
}

clsPicks *PickSequenceClass::pick(int32_t key)
{
    // A linear search by number; keys stay unique because addToStrumCollection skips taken keys
    // and transferPick first removes its destination.
    for (auto &p : m_picks) {
        if (p->number() == key)
            return p.get();
    }
    return nullptr;
}

const clsPicks *PickSequenceClass::pick(int32_t key) const
{
    for (const auto &p : m_picks) {
        if (p->number() == key)
            return p.get();
    }
    return nullptr;
}

QList<int32_t> PickSequenceClass::keys() const
{
    QList<int32_t> result;
    for (const auto &p : m_picks)
        result.append(p->number());
    return result;
}

QString PickSequenceClass::StrumName() const
{
    const clsPicks *p = current();
    // These accessors read or change the current pick; when no pick has the current key, reads
    // give an empty or zero value and writes do nothing.
    return p ? p->StrumName : QString();
}

void PickSequenceClass::setStrumName(const QString &name)
{
    if (clsPicks *p = current())
        p->StrumName = name;
}

int16_t PickSequenceClass::attack() const
{
    const clsPicks *p = current();
    return p ? p->StrumAttack : 0;
}

void PickSequenceClass::setAttack(int16_t attack)
{
    if (clsPicks *p = current())
        p->StrumAttack = attack;
}

bool PickSequenceClass::changed() const
{
    const clsPicks *p = current();
    return p && p->changed;
}

void PickSequenceClass::setChanged(bool changed)
{
    if (clsPicks *p = current())
        p->changed = changed;
}

bool PickSequenceClass::inSequence() const
{
    const clsPicks *p = current();
    return p && p->inSequence;
}

void PickSequenceClass::setInSequence(bool value)
{
    if (clsPicks *p = current())
        p->inSequence = value;
}

void PickSequenceClass::setPicks(PickStepsPtr steps)
{
    if (clsPicks *p = current())
        p->colPick = steps ? std::move(steps) : std::make_shared<PickSteps>();
}

int16_t PickSequenceClass::Strings(int i) const
{
    const clsPick *s = stepAt(current(), i);
    // A missing step, or one with string 0 (as growTo creates), reads as string 1.
    return (!s || s->StrumString == 0) ? 1 : s->StrumString;
}

int32_t PickSequenceClass::Delay(int i) const
{
    const clsPick *s = stepAt(current(), i);
    return s ? s->StrumDelay : 0;
}

int32_t PickSequenceClass::DelayOut(int i) const
{
    const clsPick *s = stepAt(current(), i);
    return s ? s->StrumDelayOut : 0;
}

int16_t PickSequenceClass::volume(int i) const
{
    const clsPick *s = stepAt(current(), i);
    if (!s)
        return 0;
    // A MIDI velocity: kept within 0..127 whatever the stored volume.
    return int16_t(std::clamp<long long>(MadeInteger(double(s->StrumVolume) * GuitarVol / 127.0), 0, 127));
}

int16_t PickSequenceClass::EditVolume(int i) const
{
    const clsPick *s = stepAt(current(), i);
    return s ? s->StrumVolume : 0;
}

clsPick *PickSequenceClass::growTo(int i)
{
    clsPicks *p = current();
    // The setters grow the step list up to index i with zeroed steps; an index below 0 or at
    // MaxSteps or beyond is ignored, as is the case of no current pick.
    if (!p || i < 0 || i >= MaxSteps)
        return nullptr;
    if (!p->colPick)
        p->colPick = std::make_shared<PickSteps>();
    while (int(p->colPick->size()) <= i)
        p->colPick->push_back(clsPick{0, 0, 0, 0});
    return &(*p->colPick)[size_t(i)];
}

void PickSequenceClass::setStrings(int i, int16_t value)
{
    if (clsPick *s = growTo(i))
        s->StrumString = value;
}

void PickSequenceClass::setDelay(int i, int32_t value)
{
    if (clsPick *s = growTo(i))
        s->StrumDelay = value;
}

void PickSequenceClass::setVolume(int i, int16_t value)
{
    if (clsPick *s = growTo(i))
        s->StrumVolume = value;
}

void PickSequenceClass::setDelayOut(int i, int32_t value)
{
    clsPicks *p = current();
    // Unlike the other setters, this one changes only steps that already exist.
    if (p && p->colPick && i >= 0 && i < int(p->colPick->size()))
        (*p->colPick)[size_t(i)].StrumDelayOut = value;
}

int16_t PickSequenceClass::Limit() const
{
    const clsPicks *p = current();
    // With no current pick the result is 6; otherwise it is the last step index, capped at
    // MaxSteps-1.
    if (!p)
        return 6;
    return int16_t(std::min(p->stepCount(), int(MaxSteps)) - 1);
}

int32_t PickSequenceClass::DelayFromKey(int32_t key, int i) const
{
    const clsPick *s = stepAt(pick(key), i);
    return s ? s->StrumDelay : 0;
}

int16_t PickSequenceClass::StringsFromKey(int32_t key, int i) const
{
    const clsPick *s = stepAt(pick(key), i);
    if (!s)
        return 0;
    return s->StrumString == 0 ? 1 : s->StrumString;
}

int16_t PickSequenceClass::LimitFromKey(int32_t key) const
{
    const clsPicks *p = pick(key);
    return p ? int16_t(std::min(p->stepCount(), int(MaxSteps)) - 1) : 0;
}

int16_t PickSequenceClass::TotalDelayFromKey(int32_t key) const
{
    const clsPicks *p = pick(key);
    if (!p || !p->colPick)
        return 0;
    // Adds up the written interval lengths: ends of -100 and -150 give 250, capped at the int16
    // maximum.
    long long total = 0;
    for (const clsPick &s : *p->colPick) {
        if (s.StrumDelay < 0)
            total += -static_cast<long long>(s.StrumDelay);
    }
    return int16_t(std::min<long long>(total, std::numeric_limits<int16_t>::max()));
}

int32_t PickSequenceClass::addToStrumCollection()
{
    // Keys are never reused; one taken by transferPick is passed over.
    do {
        // Once the counter reaches the int32 maximum, 0 is returned and no pick is added.
        if (m_keyCounter == std::numeric_limits<int32_t>::max())
            return 0;
        ++m_keyCounter;
    } while (pick(m_keyCounter));
    auto p = std::make_unique<clsPicks>();
    p->key = QString::number(m_keyCounter);
    m_picks.push_back(std::move(p));
    // The new pick becomes current, so the setters called next fill it.
    m_current = m_keyCounter;
    return m_keyCounter;
}

void PickSequenceClass::removeKey(int32_t key)
{
    m_picks.erase(std::remove_if(m_picks.begin(), m_picks.end(), [key](const auto &p) { return p->number() == key; }),
                  m_picks.end());
}

bool PickSequenceClass::transferPick(int32_t pSourceKey, int32_t pDestinationKey)
{
    const clsPicks *source = pick(pSourceKey);
    if (!source)
        return false;
    auto copy = std::make_unique<clsPicks>();
    copy->key = QString::number(pDestinationKey);
    copy->StrumAttack = source->StrumAttack;
    copy->StrumName = source->StrumName;
    copy->inSequence = source->inSequence;
    // Step edits made through the setters show in both picks until one of them gets a new list
    // through setPicks.
    copy->colPick = source->colPick; // shared, not copied
    // Any pick already under the destination key is dropped first, so only one pick holds that
    // key.
    removeKey(pDestinationKey);
    m_picks.push_back(std::move(copy));
    if (m_link) {
        m_link->setSequencePointer(0);
        m_link->setStrumChoice(pDestinationKey);
    }
    m_current = pDestinationKey;
    return true;
}

void PickSequenceClass::DeleteStrum()
{
    if (silenceOutput)
        silenceOutput();
    // The output is silenced even when nothing is deleted; keys at or below the default key are
    // never removed.
    if (m_current <= DefaultPickKey)
        return;
    removeKey(m_current);
    if (m_link)
        m_link->setStrumChoice(DefaultPickKey);
    m_current = DefaultPickKey;
}

void PickSequenceClass::removeGroup(int pIndex)
{
    if (!m_outline || pIndex < 0 || pIndex >= m_outline->ListCount())
        return;
    // The group's picks are the items after the heading, up to the next item with data 0. Each one
    // not in the sequence goes through DeleteStrum, which leaves the default key current.
    for (int i = pIndex + 1; i < m_outline->ListCount() && m_outline->ItemData(i) != 0; ++i) {
        m_current = m_outline->ItemData(i);
        if (!inSequence())
            DeleteStrum();
    }
    m_outline->RemoveItem(pIndex);
}

void PickSequenceClass::newSequence()
{
    // When item 2's text ends with this mark, the picks listed under it (from item 3 up to the
    // next item with data 0) leave the collection, and RemoveItem then takes the heading together
    // with its picks.
    if (m_outline && m_outline->ListCount() > 2 && m_outline->List(2).endsWith(QStringLiteral("|\\/|"))) {
        if (silenceOutput)
            silenceOutput();
        for (int i = 3; i < m_outline->ListCount() && m_outline->ItemData(i) != 0; ++i) {
            if (m_outline->ItemData(i) > DefaultPickKey)
                removeKey(m_outline->ItemData(i));
        }
        m_outline->RemoveItem(2);
    }
    // Starts at 1, so the pick in first position keeps its inSequence flag.
    for (size_t i = 1; i < m_picks.size(); ++i)
        m_picks[i]->inSequence = false;
    m_current = DefaultPickKey;
}

void PickSequenceClass::flushUnused()
{
    long long total = 0;
    for (size_t idx = 0; idx < m_picks.size(); ++idx) {
        clsPicks &p = *m_picks[idx];
        if (!p.inSequence)
            continue;
        // The first pick counts whenever it is in sequence. Any other pick counts only if some
        // cell from 1 to lastCell refers to its key; otherwise it leaves the sequence. The cell >
        // 0 test ends the loop if the int16 counter wraps.
        bool used = idx == 0;
        if (m_link && !used) {
            const int32_t key = p.number();
            const int16_t last = m_link->lastCell();
            for (int16_t cell = 1; cell <= last && cell > 0; ++cell) {
                if (m_link->strumFromPointer(cell) == key) {
                    used = true;
                    break;
                }
            }
        }
        if (used)
            total += p.stepCount();
        else
            p.inSequence = false;
    }
    // Total minus one: two used picks of 7 and 5 steps give 11.
    m_songStepTotal = saturate32(total - 1);
}

int32_t PickSequenceClass::getPickOrdinal(int32_t pKey) const
{
    long long sum = 0;
    for (const auto &p : m_picks) {
        // Sums the steps of the in-sequence picks placed before pKey: picks of 7 and 5 steps give
        // 12. A key that is not present gives the sum over all of them.
        if (p->number() == pKey)
            break;
        if (p->inSequence)
            sum += p->stepCount();
    }
    return saturate32(sum);
}

void PickSequenceClass::FillList()
{
    m_pickList.clear();
    for (const auto &p : m_picks) {
        // The pick whose key text is "0" is always left out of the list.
        if (p->inSequence && p->key != QLatin1String("0"))
            m_pickList.append(PickListEntry{p->StrumName, p->number()});
    }
    emit pickListChanged();
}

int PickSequenceClass::SetListIndexFromPointer(int32_t pStrumChoice) const
{
    for (int i = 0; i < m_pickList.size(); ++i) {
        if (m_pickList[i].key == pStrumChoice)
            return i;
    }
    // An unknown key gives the last entry, or -1 when the list is empty.
    return int(m_pickList.size()) - 1;
}

PickSongSection PickSequenceClass::Save(double tempo) const
{
    PickSongSection section;
    section.highestNoteIndex = m_songStepTotal;
    section.tempo = tempo;
    int32_t ordinal = 0;
    for (const auto &p : m_picks) {
        if (!p->inSequence)
            continue;
        // Ordinals count from 1 over the in-sequence picks. Each entry records where its notes
        // start in notes, and the notes take the played delays.
        section.picks.append(
            PickSongSection::Pick{++ordinal, int32_t(section.notes.size()), -1, p->StrumAttack, p->StrumName});
        if (p->colPick) {
            for (const clsPick &s : *p->colPick)
                section.notes.append(PickSongSection::Note{s.StrumString, s.StrumDelayOut, s.StrumVolume});
        }
    }
    return section;
}

void PickSequenceClass::processAttack(bool pFromFile)
{
    if (clsPicks *p = current())
        applyAttack(*p, pFromFile);
}
