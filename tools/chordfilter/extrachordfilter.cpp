/*
 * Keeps the chord filter's eight box texts and its mute flag apart from its window, and moves them
 * to and from the chord seeker. A fixed table indexed by Box gives each box its name, default text
 * and length limit. SetParameters passes the texts to the seeker's setters in a set order and lets
 * the seeker correct them. ReadBack then writes the corrected values back as text and signals the
 * window, and SetTitle builds the count line. cmdFindClick and QueryUnload drive the main window
 * through ChordFilterHost.
 */
#include "extrachordfilter.h"

#include "chordseeker.h"
#include "dialogueservice.h"
#include "helpers.h"
#include "stringtable.h"

#include <cmath>
#include <optional>
#include <string>

namespace {
struct BoxInfo
{
    const char *name;
    const char *defaultText;
    int maxLength;
};
// The rows follow the order of the Box enum, because a Box value indexes this table directly.
constexpr BoxInfo Boxes[ExtraChordFilter::BoxCount] = {
    {"txtFretFrom", "1", 2},   {"txtFretTo", "12", 2},    {"txtFrom", "1", 1},      {"txtTo", "6", 1},
    {"txtMaxStrings", "6", 1}, {"txtFretSpread", "4", 1}, {"txtOpenBelow", "4", 2}, {"txtNumber", "15", 4},
};

// A whole 16-bit number written in the text (blanks around it allowed; a fraction is made
// integer), or nothing.
std::optional<int16_t> wholeNumber(const QString &text)
{
    // Blanks are trimmed and the text is parsed as a double, so " 5" gives 5 and "2." gives 2.
    // "a", "" and "x9" give nothing, as does any value outside -32768..32767 once made integer.
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    const long long n = MadeInteger(value);
    if (n < INT16_MIN || n > INT16_MAX)
        return std::nullopt;
    return int16_t(n);
}
} // namespace

// Every accessor checks this first, so a cast such as Box(8) or Box(-1) yields an empty name or
// text and length 0.
bool ExtraChordFilter::valid(Box box)
{
    return int(box) >= 0 && int(box) < BoxCount;
}

const char *ExtraChordFilter::boxName(Box box)
{
    return valid(box) ? Boxes[box].name : "";
}

QString ExtraChordFilter::defaultText(Box box)
{
    return valid(box) ? QString::fromLatin1(Boxes[box].defaultText) : QString();
}

int ExtraChordFilter::maxLength(Box box)
{
    return valid(box) ? Boxes[box].maxLength : 0;
}

ExtraChordFilter::ExtraChordFilter(clsChordSeeker &Finder, const StringTable &strings, DialogueService &dialogues,
                                   ChordFilterHost &host, QObject *parent)
    : QObject(parent), m_finder(Finder), m_strings(strings), m_dialogues(dialogues), m_host(host)
{
    for (int b = 0; b < BoxCount; ++b)
        m_texts[size_t(b)] = defaultText(Box(b));
}

void ExtraChordFilter::setText(Box box, const QString &text)
{
    if (!valid(box))
        return;
    m_texts[size_t(box)] = text.left(maxLength(box));
}

void ExtraChordFilter::Load()
{
    m_texts[txtFretTo] = QString::number(m_finder.NumberFrets());
    m_unloadChoice = false;
    m_loaded = true;
    emit textsChanged();
}

void ExtraChordFilter::SetParameters()
{
    const auto passed = [](const QString &text) { return text.toStdString(); };

    // The setters run in this order because each may be corrected against the one before: the
    // string range is set before the held-string limit, and the start fret before the top fret.
    m_finder.SetExpertFormSearch(true);
    m_finder.SetScrollWithoutSearch(false);
    // The window counts strings from the highest; the finder from the lowest.
    (void)m_finder.SetStringsFrom(m_finder.TransposeStringNumber(passed(m_texts[txtTo])));
    (void)m_finder.SetStringsTo(m_finder.TransposeStringNumber(passed(m_texts[txtFrom])));
    // A text that is not a whole number only raises the warning. This limit keeps its earlier
    // value, and the other limits are still set.
    if (const auto openBelow = wholeNumber(m_texts[txtOpenBelow]))
        (void)m_finder.SetAllowOpenBelow(*openBelow);
    else
        m_dialogues.message(m_strings.text(1103).arg(m_texts[txtOpenBelow]), m_strings.text(1027),
                            DialogueService::Buttons::Ok, DialogueService::Icon::Warning);
    (void)m_finder.SetMaxPressedStrings(passed(m_texts[txtMaxStrings]));
    (void)m_finder.SetMaxFretDiff(passed(m_texts[txtFretSpread]));
    (void)m_finder.SetStartFret(passed(m_texts[txtFretFrom]));
    (void)m_finder.SetTopFret(passed(m_texts[txtFretTo]));
    (void)m_finder.SetMaxAutoChords(passed(m_texts[txtNumber]));
    m_finder.SetAllowMutes(m_mutes);
    ReadBack();
    SetTitle();
}

void ExtraChordFilter::ReadBack()
{
    m_mutes = m_finder.AllowMutes();
    m_texts[txtOpenBelow] = QString::number(m_finder.AllowOpenBelow());
    // The strings are swapped back the same way. Typing from 6 to 1 for a three-note chord leaves
    // the seeker at 4 to 6, which is shown as from 1 to 3.
    m_texts[txtFrom] = QString::number(m_finder.TransposeStringNumber(double(m_finder.StringsTo())));
    m_texts[txtTo] = QString::number(m_finder.TransposeStringNumber(double(m_finder.StringsFrom())));
    m_texts[txtFretSpread] = QString::number(m_finder.MaxFretDiff());
    m_texts[txtMaxStrings] = QString::number(m_finder.MaxPressedStrings());
    m_texts[txtFretFrom] = QString::number(m_finder.StartFret());
    m_texts[txtFretTo] = QString::number(m_finder.TopFret());
    m_texts[txtNumber] = QString::number(m_finder.MaxAutoChords());
    emit textsChanged();
}

void ExtraChordFilter::SetTitle()
{
    m_title1 = m_strings.text(469);
    const int32_t found = m_finder.NumberExpertChords();
    // A count of zero, or any count below it, shows text 470 in place of a number.
    m_title2 = (found > 0 ? QString::number(found) : m_strings.text(470)) + m_strings.text(479);
    emit titleChanged();
}

void ExtraChordFilter::cmdFindClick()
{
    m_host.setBusy(true);
    SetParameters();
    m_host.execCurrentTool(210);
    SetTitle(); // the count after the search
    m_host.setBusy(false);
    // Turned on only after the search; SetParameters had turned it off.
    m_finder.SetScrollWithoutSearch(true);
    m_host.setHelpText(m_title1 + m_title2 + m_host.helpText());
}

void ExtraChordFilter::Activate()
{
    m_host.setFilterButtonVisible(false);
    m_host.clearChooserCaption();
    m_host.setHelpContext(180);
}

ExtraChordFilter::UnloadResult ExtraChordFilter::QueryUnload()
{
    // While the program closes, only the loaded flag changes; the seeker and the main window are
    // left as they are.
    if (m_host.applicationClosing()) {
        m_loaded = false;
        return UnloadResult::Unloaded;
    }
    m_finder.SetExpertFormSearch(false);
    m_host.execCurrentTool(4);
    m_host.setFilterButtonVisible(true);
    if (m_unloadChoice) {
        m_loaded = false;
        return UnloadResult::Unloaded;
    }
    // Hidden keeps m_loaded true, so the next showFilter does not call Load again.
    return UnloadResult::Hidden;
}
