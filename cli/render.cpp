/*
 * Turns chord fingerings into the tool's output, either one JSON object or a text listing, and
 * turns found chords into compact JSON through Qt's JSON classes. In the text form each fingering
 * gets a numbered line of frets and a small chart from Chart, which needs the capo to tell open
 * strings from pressed ones. The public functions return the text with a final newline and print
 * nothing.
 */
#include "render.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <algorithm>

namespace tbnchords {

// Frets are written as they are, so a string not played shows as a negative number rather than x;
// an empty list gives {"fingerings": []}.
std::string RenderJson(const std::vector<Fingering> &fingerings)
{
    std::string out = "{\"fingerings\": [";
    for (std::size_t i = 0; i < fingerings.size(); ++i) {
        out += i == 0 ? "[" : ", [";
        for (int s = 0; s < 6; ++s) {
            if (s > 0)
                out += ", ";
            out += std::to_string(fingerings[i][s]);
        }
        out += "]";
    }
    out += "]}\n";
    return out;
}

namespace {

// Right-aligns by padding on the left; longer text is returned unchanged, e.g. "#12" at width 4
// becomes " #12".
std::string Pad(std::string text, std::size_t width)
{
    if (text.size() < width)
        text.insert(0, width - text.size(), ' ');
    return text;
}

// A chord chart: strings as columns, string 1 (lowest) on the left, frets downwards.
void Chart(std::string &out, const Fingering &f, int capo, const std::string &indent)
{
    // low and high are the lowest and highest frets above the capo, 0 when there are none; muted
    // strings and strings at the capo fret do not count.
    int low = 0;
    int high = 0;
    for (int fret : f) {
        if (fret > capo) {
            low = low == 0 ? fret : std::min(low, fret);
            high = std::max(high, fret);
        }
    }
    // near the nut (or capo) the chart starts there; higher up it starts at the lowest pressed fret
    const bool fromNut = high == 0 || high <= capo + 4;
    // With no capo, frets 3 2 0 0 0 3 give low 2 and high 3, so the chart starts at fret 1; frets
    // 5 7 7 6 5 5 give high 7 > 4, so it starts at fret 5. The chart has at least three rows.
    const int first = fromNut ? capo + 1 : low;
    const int last = std::max(first + 2, high);

    std::string marks = indent;
    for (int s = 0; s < 6; ++s) {
        // Two characters per string keep each x or o mark above its column; o is a string left at
        // the capo fret.
        marks += f[s] < 0 ? 'x' : f[s] == capo ? 'o' : ' ';
        marks += ' ';
    }
    // Cuts trailing blanks; when no string has a mark, this removes the indent as well and leaves
    // an empty line.
    marks.erase(marks.find_last_not_of(' ') + 1);
    out += marks + '\n';
    out += indent;
    out += fromNut ? "===========" : "-----------";
    if (fromNut)
        out += capo > 0 ? "  capo " + std::to_string(capo) : "  nut";
    out += '\n';
    for (int fret = first; fret <= last; ++fret) {
        out += indent;
        for (int s = 0; s < 6; ++s) {
            out += f[s] == fret ? '*' : '|';
            out += s < 5 ? " " : "";
        }
        out += "  " + std::to_string(fret) + '\n';
    }
}

} // namespace

std::string RenderText(const std::vector<Fingering> &fingerings, int capo, const std::string &title,
                       std::size_t bookCount)
{
    // The title line is kept even when the list is empty, and the no-fingerings note follows it.
    std::string out = title.empty() ? std::string() : title + '\n';
    if (fingerings.empty())
        return out + "No fingerings found.\n";
    out += std::to_string(fingerings.size()) + (fingerings.size() == 1 ? " fingering" : " fingerings") +
           ", frets of strings 1..6 (lowest string first, x = not played" +
           (capo > 0 ? ", capo on fret " + std::to_string(capo) : std::string()) + "):\n";
    const std::string indent(6, ' ');
    for (std::size_t i = 0; i < fingerings.size(); ++i) {
        std::string number = "#";
        number += std::to_string(i + 1);
        // Each block opens with a blank line and then the number right-aligned in four columns,
        // e.g. "  #1"; the first bookCount fingerings also get the chord-book mark.
        std::string line = Pad(number, 4) + "  ";
        for (int s = 0; s < 6; ++s) {
            const int fret = fingerings[i][s];
            line += fret < 0 ? "x" : std::to_string(fret);
            line += s < 5 ? " " : "";
        }
        if (i < bookCount)
            line += "   chord book";
        out += '\n' + line + '\n';
        Chart(out, fingerings[i], capo, indent);
    }
    return out;
}

std::string RenderFoundJson(bool success, const std::vector<FoundChordRow> &chords)
{
    QJsonArray list;
    for (const FoundChordRow &c : chords) {
        list.append(QJsonObject{{QStringLiteral("root"), QString::fromStdString(c.Root)},
                                {QStringLiteral("type"), QString::fromStdString(c.Type)},
                                {QStringLiteral("short"), QString::fromStdString(c.Short)},
                                {QStringLiteral("bass"), QString::fromStdString(c.Bass)},
                                {QStringLiteral("relation"), QString::fromStdString(c.Relation)}});
    }
    const QJsonObject top{{QStringLiteral("success"), success}, {QStringLiteral("chords"), list}};
    // Compact JSON on one line with a newline added; success is written as the caller passes it.
    return QJsonDocument(top).toJson(QJsonDocument::Compact).toStdString() + '\n';
}

} // namespace tbnchords
