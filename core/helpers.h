#pragma once

#include <QString>

#include <cmath>
#include <cstdint>

// Small helpers every part of the program shares.

// The part of text before its first NUL character, blanks around it removed.
// Applied to every value read from an initialisation file.
QString TrimAtNull(const QString &text);

// "Made integer": nearest integer, an exact half going to the even neighbour.
// Every conversion of times, volumes and tempi goes through this.
inline long long MadeInteger(double value)
{
    return static_cast<long long>(std::nearbyint(value));
}

// The ordinary text-to-number conversion of the program's files: blanks around the number
// are allowed, conversion stops at the first character that cannot belong to it, and a text
// without a leading number gives 0.
double TextToNumber(const QString &text);

// Booleans stored as numbers: true is -1, false is 0.
constexpr int16_t kTrue = -1;
constexpr int16_t kFalse = 0;
