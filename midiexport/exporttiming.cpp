/*
 * Converts time signatures, bar lengths and beats per minute into the values the MIDI export uses,
 * and settles the ticks and tempo text of entry fields. The while-typing functions accept partial
 * input, turning empty text into "1", and the on-leave functions reparse and clamp the final
 * value.
 */
#include "exporttiming.h"

#include "helpers.h"

#include <algorithm>
#include <bit>

namespace ExportTiming {

int findTimeSignature(int numerator, int denominator)
{
    for (size_t i = 0; i < kTimeSignatures.size(); ++i) {
        if (kTimeSignatures[i].numerator == numerator && kTimeSignatures[i].denominator() == denominator)
            return int(i);
    }
    // A pair not in kTimeSignatures gives -1.
    return -1;
}

int denominatorPower(int denominatorCode)
{
    // 2 x code is the denominator; its power of two (a denominator that is none counts as the
    // power of two below it).
    const unsigned denominator = unsigned(std::max(1, 2 * denominatorCode));
    // Code 2 gives 4, power 2; code 3 gives 6, also power 2; code 0 or below gives 1, power 0.
    return std::bit_width(denominator) - 1;
}

int32_t barLength(int numerator, int denominatorCode)
{
    // Numerator 3, code 2 (a denominator of 4) gives three quarters of kUnitsPerWholeNote; a code
    // of 0 or below gives 0.
    return denominatorCode > 0 ? int32_t(numerator) * kUnitsPerWholeNote / (2 * denominatorCode) : 0;
}

int32_t tempoForBeatsPerMinute(int beatsPerMinute)
{
    if (beatsPerMinute <= 0)
        return kTempoForTooLarge;
    // Microseconds per beat, clamped to 1 to kTempoLimit - 1; 120 beats per minute gives 500000.
    return int32_t(std::clamp<long long>(MadeInteger(60000000.0 / beatsPerMinute), 1, kTempoLimit - 1));
}

bool wholeNumber(const QString &text, long long *value)
{
    bool ok = false;
    const long long n = text.trimmed().toLongLong(&ok);
    if (ok && value)
        *value = n;
    return ok;
}

QString ticksWhileTyping(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("1");
    long long n = 0;
    // Unreadable text or more than kMaxTicksPerQuarterNote reverts to the default.
    if (!wholeNumber(text, &n) || n > kMaxTicksPerQuarterNote)
        return QString::number(kDefaultTicksPerQuarterNote);
    return text;
}

QString ticksOnLeave(const QString &text, bool smpte)
{
    long long n = 0;
    if (!wholeNumber(text, &n) || n <= 0)
        return QStringLiteral("1");
    // SMPTE timing caps the value at kMaxTicksPerFrame; otherwise the trimmed text stays.
    if (smpte && n > kMaxTicksPerFrame)
        return QString::number(kMaxTicksPerFrame);
    return text.trimmed();
}

QString tempoWhileTyping(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("1") : text;
}

QString tempoOnLeave(const QString &text)
{
    long long n = 0;
    if (!wholeNumber(text, &n) || n <= 0)
        return QString::number(kTempoForZero);
    if (n >= kTempoLimit)
        return QString::number(kTempoForTooLarge);
    // Reparsed, so " 007" comes back as "7".
    return QString::number(n);
}

} // namespace ExportTiming
