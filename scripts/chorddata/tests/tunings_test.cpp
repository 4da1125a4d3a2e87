// The shipped tuning list Tuning.ini, read with the buffer sizes the tuning code uses.

#include "chorddatafiles.h"

#include <QSet>

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <vector>

namespace {

using Notes = std::array<int, 6>;
// Note numbers of standard tuning, string 1 first; entry 0 must match it, and every preset is held
// within five semitones of it per string.
constexpr Notes kStandard = {8, 13, 18, 23, 27, 32};

// One list position, with several values read twice: once with the short buffer the tuning code
// uses and once with the default 255 characters, so a test can tell a cut value by comparing the
// pair.
struct TuningEntry
{
    QString numberText; // "i"k as read with its 4-character buffer
    QString fullNumberText;
    int number = 0;
    QString title; // as read with its 39-character buffer
    QString fullTitle;
    Notes notes{};
    std::array<QString, 6> noteTexts;     // as read with the 2-character buffer
    std::array<QString, 6> fullNoteTexts; // the whole values
};

class ShippedTunings : public ::testing::Test
{
protected:
    // Reads positions 0 to Total of [Titles]; key "i<k>" holds the tuning number, the title is
    // keyed by that short-buffer text, and the six notes come from the section named by the parsed
    // number, so each lookup follows what the previous short read gave.
    static void SetUpTestSuite()
    {
        const QString ini = shippedFile("Tuning.ini");
        last = profileNumber(ini, QStringLiteral("Header"), QStringLiteral("Total"));
        entries = new std::vector<TuningEntry>;
        // The bound of 100 stops a wrong Total from reading without end; the tests then index only
        // up to `last`.
        for (int k = 0; k <= last && k < 100; ++k) {
            TuningEntry e;
            const QString key = QStringLiteral("i") + QString::number(k);
            e.numberText = profileValue(ini, QStringLiteral("Titles"), key, 4);
            e.fullNumberText = profileValue(ini, QStringLiteral("Titles"), key);
            e.number = profileNumber(ini, QStringLiteral("Titles"), key, 4);
            // Keyed by the cut text, as the program would look it up, so a cut number shows up as
            // a missing or wrong title.
            e.title = profileValue(ini, QStringLiteral("Titles"), e.numberText, 39);
            e.fullTitle = profileValue(ini, QStringLiteral("Titles"), e.numberText);
            for (int s = 1; s <= 6; ++s) {
                // The section is named from the number as parsed, not from the text, so "07" would
                // look in section "7".
                const QString section = QString::number(e.number);
                e.noteTexts[s - 1] = profileValue(ini, section, QString::number(s), 2);
                e.fullNoteTexts[s - 1] = profileValue(ini, section, QString::number(s));
                e.notes[s - 1] = profileNumber(ini, section, QString::number(s), 2);
            }
            entries->push_back(e);
        }
    }
    static void TearDownTestSuite()
    {
        delete entries;
        entries = nullptr;
    }

    // The list position whose tuning number is n, searched from the top.
    static int findListIndex(int n)
    {
        // Returns the first match, or -1 when none; with a repeated number every later position
        // holding it can never be found.
        for (std::size_t k = 0; k < entries->size(); ++k) {
            if ((*entries)[k].number == n)
                return static_cast<int>(k);
        }
        return -1;
    }

    // The highest list position, so there are last + 1 entries.
    static int last;
    static std::vector<TuningEntry> *entries;
};

int ShippedTunings::last = 0;
std::vector<TuningEntry> *ShippedTunings::entries = nullptr;

TEST_F(ShippedTunings, StandardFirstThenCustomThenTenMore)
{
    // At least twelve entries: position 0 standard, 1 custom and ten more.
    ASSERT_GE(last, 11) << "standard, custom and at least ten more";
    ASSERT_LT(last, 100);
    EXPECT_EQ((*entries)[0].notes, kStandard);
    EXPECT_TRUE((*entries)[0].title.contains(QLatin1String("Standard"), Qt::CaseInsensitive));
    EXPECT_TRUE((*entries)[1].title.contains(QLatin1String("Custom"), Qt::CaseInsensitive));
    // A tuning changed with the pegs in the tuner becomes tuning number 1, and a song stores that
    // number: it must select the custom entry again when the song is opened.
    EXPECT_EQ((*entries)[1].number, 1);
    EXPECT_EQ(findListIndex(1), 1);
}

TEST_F(ShippedTunings, EveryEntryReadsWhole)
{
    QSet<QString> titles;
    QSet<int> numbers;
    for (int k = 0; k <= last; ++k) {
        const TuningEntry &e = (*entries)[k];
        SCOPED_TRACE("list position " + std::to_string(k) + ": " + e.fullTitle.toStdString());
        EXPECT_GE(e.number, 0);
        // Equal texts show the 4-character buffer held the whole value.
        EXPECT_EQ(e.numberText, e.fullNumberText) << "the tuning number must fit 4 characters";
        EXPECT_EQ(QString::number(e.number), e.numberText);
        EXPECT_FALSE(e.title.isEmpty());
        EXPECT_EQ(e.title, e.fullTitle) << "the title must fit 39 characters";
        EXPECT_FALSE(titles.contains(e.title.toLower())) << "title used twice";
        titles.insert(e.title.toLower());
        EXPECT_FALSE(numbers.contains(e.number)) << "tuning number used twice";
        numbers.insert(e.number);
        // Fails for any position shadowed by an earlier one with the same number.
        EXPECT_EQ(findListIndex(e.number), k);
        for (int s = 0; s < 6; ++s) {
            EXPECT_EQ(e.noteTexts[s], e.fullNoteTexts[s]) << "string " << s + 1 << " must fit 2 characters";
            // Rejects texts the conversion accepts but which differ from the plain number, such as
            // a leading zero or a sign.
            EXPECT_EQ(QString::number(e.notes[s]), e.noteTexts[s]) << "string " << s + 1;
            EXPECT_LE(std::abs(e.notes[s] - kStandard[s]), 5) << "string " << s + 1 << " is retuned too far";
        }
        // Strictly rising, so two strings on the same note fail.
        for (int s = 1; s < 6; ++s)
            EXPECT_GT(e.notes[s], e.notes[s - 1]) << "strings rise in pitch from string 1";
    }
}

TEST_F(ShippedTunings, PresetsDiffer)
{
    std::map<Notes, int> seen;
    for (int k = 0; k <= last; ++k) {
        if (k == 1)
            continue; // the custom entry keeps whatever the pegs make
        // emplace leaves the map unchanged on a repeat and returns the earlier entry, whose
        // position the message names.
        const auto [it, fresh] = seen.emplace((*entries)[k].notes, k);
        EXPECT_TRUE(fresh) << "positions " << it->second << " and " << k << " tune alike";
    }
}

TEST_F(ShippedTunings, CommonTuningsAreOffered)
{
    // Each array gives the six note numbers from string 1; drop D, for example, lowers string 1
    // from 8 to 6 and leaves the rest standard.
    const std::pair<const char *, Notes> wanted[] = {
        {"drop D", {6, 13, 18, 23, 27, 32}},         {"double drop D", {6, 13, 18, 23, 27, 30}},
        {"DADGAD", {6, 13, 18, 23, 25, 30}},         {"open G", {6, 11, 18, 23, 27, 30}},
        {"open D", {6, 13, 18, 22, 25, 30}},         {"open E", {8, 15, 20, 24, 27, 32}},
        {"open A", {8, 13, 20, 25, 29, 32}},         {"open C", {4, 11, 16, 23, 28, 32}},
        {"half step down", {7, 12, 17, 22, 26, 31}}, {"whole step down", {6, 11, 16, 21, 25, 30}},
        {"drop C", {4, 11, 16, 21, 25, 30}},
    };
    for (const auto &[name, notes] : wanted) {
        bool found = false;
        // Starts at 2 so that the standard and the custom entry do not count as presets.
        for (int k = 2; k <= last; ++k)
            found = found || (*entries)[k].notes == notes;
        EXPECT_TRUE(found) << name;
    }
}

} // namespace
