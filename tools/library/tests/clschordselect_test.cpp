#include "chordfiler.h"
#include "chordseeker.h"
#include "clschordselect.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Expected
{
    int16_t indent;
    int32_t type;
};

// A chord-type table of the given group sizes; type i is named "T<i>".
void fillTable(ChordFiler &filer, int major, int minor, int augmented)
{
    filer.NumberMajor = int16_t(major);
    filer.NumberMinor = int16_t(minor);
    filer.NumberAugmented = int16_t(augmented);
    filer.NumberDiminished = 1;
    filer.NumberChordTypes = int16_t(major + minor + augmented + 1);
    for (int t = 0; t < filer.NumberChordTypes; ++t)
        filer.setLongName(t, QStringLiteral("T%1").arg(t));
}

} // namespace

struct ListCase
{
    int major, minor, augmented;
    std::vector<Expected> lines;
};

class ChordTypeListTest : public ::testing::TestWithParam<ListCase>
{
};

TEST_P(ChordTypeListTest, HeadingNestedThenTopTypes)
{
    const ListCase &p = GetParam();
    ChordFiler filer(clsInit().GetSeeker());
    fillTable(filer, p.major, p.minor, p.augmented);
    const QList<OutlineLine> lines = clsChordSelect(filer).FillChordTypeCombo();
    ASSERT_EQ(size_t(lines.size()), p.lines.size());
    for (size_t i = 0; i < p.lines.size(); ++i) {
        EXPECT_EQ(lines[qsizetype(i)].indent, p.lines[i].indent) << i;
        EXPECT_EQ(lines[qsizetype(i)].itemData, p.lines[i].type) << i;
        EXPECT_EQ(lines[qsizetype(i)].text, QStringLiteral("T%1").arg(p.lines[i].type)) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Groups, ChordTypeListTest,
    ::testing::Values(
        // 5 majors: heading 0, type 4 under it, then 1, 2, 3; minors 5..6: heading 5, then 6; augmented 7.
        ListCase{5, 2, 1, {{1, 0}, {2, 4}, {1, 1}, {1, 2}, {1, 3}, {1, 5}, {1, 6}, {1, 7}, {1, 8}}},
        // 3 majors or fewer: nothing nested under the major heading.
        ListCase{3, 1, 1, {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}}},
        ListCase{2, 3, 2, {{1, 0}, {1, 1}, {1, 2}, {2, 4}, {1, 3}, {1, 5}, {2, 6}, {1, 7}}}));

TEST(SelectorMarkersTest, ScaleColoursChordBordersAndTheYellowRoot)
{
    // C major scale (list index 3 = C) and a C major chord (root 4).
    const int32_t scale = 2741 * 4097;
    const auto m = clsChordSelect::DrawChord(0x91, scale, 4, 3);
    const QColor scaleColour(0x80, 0x80, 0xFF);
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(m[size_t(k)].fill == QColor(Qt::white), !((2741 >> k) & 1) && k != 0) << k;
    EXPECT_EQ(m[0].fill, QColor(Qt::yellow)); // the root C
    EXPECT_TRUE(m[4].chordNote);              // E
    EXPECT_TRUE(m[7].chordNote);              // G
    EXPECT_EQ(m[4].fill, scaleColour);
    EXPECT_FALSE(m[2].chordNote);
    // A chord on G over the C scale: its root lies 7 markers on; no scale: all white.
    const auto g = clsChordSelect::DrawChord(0x91, 0, 11, 3);
    EXPECT_EQ(g[7].fill, QColor(Qt::yellow));
    EXPECT_TRUE(g[11].chordNote); // B
    EXPECT_TRUE(g[2].chordNote);  // D
    EXPECT_EQ(g[1].fill, QColor(Qt::white));
}
