/*
 * Reads a line-based lesson text in which the first word of each line is a keyword and '#' starts
 * a comment. A "lesson" line opens a lesson, and the keywords after it fill the most recent one.
 * newpick, spread, interval and pluck lines build a pick pattern through the pick pointer. A pick
 * line sets the title that later cells lines refer to. pickSteps flattens one parsed pick into
 * timed steps, and midiOfNoteName turns note names into MIDI numbers.
 */
#include "lessonbook.h"

#include <QRegularExpression>

#include <algorithm>

namespace lessons {

namespace {

// Needs exactly six characters: x or X gives -1 for a muted string, and a digit gives its fret, so
// "x32010" becomes {-1,3,2,0,1,0}.
std::array<int, 6> fretsOf(const QString &text, bool *ok)
{
    std::array<int, 6> frets{};
    *ok = text.size() == 6;
    for (int s = 0; *ok && s < 6; ++s) {
        const QChar c = text.at(s);
        if (c == QLatin1Char('x') || c == QLatin1Char('X'))
            frets[size_t(s)] = -1;
        else if (c.isDigit())
            frets[size_t(s)] = c.digitValue();
        else
            *ok = false;
    }
    return frets;
}

} // namespace

int midiOfNoteName(const QString &name)
{
    static const QRegularExpression note(QStringLiteral("^([A-Ga-g])([#b]?)(-?\\d)$"));
    const QRegularExpressionMatch m = note.match(name);
    if (!m.hasMatch())
        return -1;
    static const int semitones[7] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G above C
    // The value is the semitone plus 12 × (octave + 1), so C4 = 60, A4 = 69 and E5 = 76. Results
    // outside 0..127, such as G#9 = 128, give -1.
    int midi = semitones[m.captured(1).toUpper().at(0).unicode() - 'A'] + 12 * (m.captured(3).toInt() + 1);
    if (m.captured(2) == QLatin1String("#"))
        ++midi;
    else if (m.captured(2) == QLatin1String("b"))
        --midi;
    return midi >= 0 && midi <= 127 ? midi : -1;
}

std::vector<Lesson> parseLessons(const QString &text, QString *error)
{
    std::vector<Lesson> lessons;
    Pick *pick = nullptr;
    QString currentPick;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int n = 0; n < lines.size(); ++n) {
        const QString line = lines[n].section(QLatin1Char('#'), 0, 0).trimmed();
        if (line.isEmpty())
            continue;
        const QString word = line.section(QLatin1Char(' '), 0, 0);
        const QString rest = line.section(QLatin1Char(' '), 1).trimmed();
        const QStringList args = rest.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Sets *error with the line number and returns the lessons read so far. *error is left
        // untouched on success.
        const auto fail = [&](const QString &why) {
            *error = QStringLiteral("line %1: %2: %3").arg(n + 1).arg(lines[n].trimmed(), why);
            return lessons;
        };
        if (word == QLatin1String("lesson")) {
            lessons.push_back(Lesson{});
            lessons.back().file = rest;
            // pick points into the previous lesson's picks, and push_back may have moved the
            // lessons, so the pointer is reset.
            pick = nullptr;
            currentPick.clear();
            continue;
        }
        if (lessons.empty())
            return fail(QStringLiteral("before the first lesson"));
        Lesson &lesson = lessons.back();
        bool ok = true;
        if (word == QLatin1String("name")) {
            lesson.name = rest;
        } else if (word == QLatin1String("notes")) {
            lesson.notes += (lesson.notes.isEmpty() ? QString() : QStringLiteral(" ")) + rest;
        } else if (word == QLatin1String("tempo")) {
            lesson.tempo = rest.toDouble(&ok);
        } else if (word == QLatin1String("backing") || word == QLatin1String("melody")) {
            ok = rest == QLatin1String("on") || rest == QLatin1String("off");
            (word == QLatin1String("backing") ? lesson.backing : lesson.melody) = rest == QLatin1String("on");
        } else if (word == QLatin1String("scale")) {
            // The last " on " splits "NAME on ROOT", so the name may itself contain " on ". A
            // position above 0 also requires a non-empty name.
            const qsizetype on = rest.lastIndexOf(QLatin1String(" on "));
            ok = on > 0;
            lesson.scale = rest.left(on).trimmed();
            lesson.scaleRoot = rest.mid(on + 4).trimmed();
        } else if (word == QLatin1String("chord")) {
            ok = args.size() == 2;
            if (ok)
                lesson.chords.push_back(Chord{args[0], fretsOf(args[1], &ok), {}});
        } else if (word == QLatin1String("melodynotes")) {
            // The chord must already be listed in the same lesson; with duplicate names, the first
            // one is used.
            auto chord = std::find_if(lesson.chords.begin(), lesson.chords.end(),
                                      [&](const Chord &c) { return !args.isEmpty() && c.name == args[0]; });
            if (chord == lesson.chords.end())
                return fail(QStringLiteral("no such chord in the lesson"));
            for (const QString &note : args.mid(1)) {
                const QStringList parts = note.split(QLatin1Char(':'));
                bool beginOk = false, lengthOk = false;
                // For example, "E5:0:360" gives MIDI 76, begin 0 and length 360. Anything other
                // than three parts gives -1 and fails.
                const MelodyNote m{parts.size() == 3 ? midiOfNoteName(parts[0]) : -1, parts.value(1).toDouble(&beginOk),
                                   parts.value(2).toDouble(&lengthOk)};
                if (m.midi < 0 || !beginOk || !lengthOk)
                    return fail(QStringLiteral("a melody note is NOTE:BEGIN:LENGTH, such as E5:0:360"));
                chord->melody.push_back(m);
            }
        } else if (word == QLatin1String("newpick")) {
            lesson.picks.push_back(Pick{rest, 6, {}});
            pick = &lesson.picks.back();
        } else if (word == QLatin1String("spread") && pick) {
            pick->spread = rest.toInt(&ok);
        } else if (word == QLatin1String("interval") && pick) {
            pick->intervals.push_back(Interval{rest.toInt(&ok), {}});
        } else if (word == QLatin1String("pick")) {
            // Closes the pick being defined and sets the title that the following cells lines use.
            currentPick = rest;
            pick = nullptr;
        } else if (word == QLatin1String("cells")) {
            if (currentPick.isEmpty())
                return fail(QStringLiteral("cells before a pick"));
            for (const QString &chord : args)
                lesson.cells.push_back(Cell{chord, currentPick});
        } else if (pick && !pick->intervals.empty() && args.size() == 2) {
            bool timeOk = false, volumeOk = false;
            pick->intervals.back().plucks.push_back(Pluck{word.toInt(&timeOk), args[0], args[1].toInt(&volumeOk)});
            ok = timeOk && volumeOk;
        } else {
            return fail(QStringLiteral("not understood"));
        }
        if (!ok)
            return fail(QStringLiteral("a value cannot be read"));
    }
    return lessons;
}

// Each string digit becomes its own pluck, delayed by spread × its index. Each step is {string,
// ticks since the previous pluck, volume}, and each interval ends with {1, -length, 0}. With
// spread 6, "0 654 100" and length 480, the steps are {6,0,100}, {5,6,100}, {4,6,100}, {1,-480,0}.
std::vector<std::array<int, 3>> pickSteps(const Pick &pick, QString *error)
{
    std::vector<std::array<int, 3>> steps;
    for (const Interval &interval : pick.intervals) {
        std::vector<std::array<int, 3>> plucks; // time, string, volume
        for (const Pluck &p : interval.plucks) {
            for (int j = 0; j < p.strings.size(); ++j) {
                const int string = p.strings.at(j).digitValue();
                // A non-digit character gives -1 from digitValue and is rejected here; every error
                // returns an empty list.
                if (string < 1 || string > 6 || p.volume < 0 || p.volume > 127) {
                    *error =
                        QStringLiteral("%1: pluck %2 %3 %4").arg(pick.title).arg(p.time).arg(p.strings).arg(p.volume);
                    return {};
                }
                plucks.push_back({p.time + pick.spread * j, string, p.volume});
            }
        }
        // The stable sort keeps plucks with equal times in their listed order.
        std::stable_sort(plucks.begin(), plucks.end(), [](const auto &a, const auto &b) { return a[0] < b[0]; });
        // Every pluck time, spread included, must be less than the interval length.
        if (plucks.empty() || plucks.back()[0] >= interval.length) {
            *error = QStringLiteral("%1: an interval is empty or plucks past its length").arg(pick.title);
            return {};
        }
        int previous = 0;
        for (const auto &p : plucks) {
            steps.push_back({p[1], p[0] - previous, p[2]});
            previous = p[0];
        }
        steps.push_back({1, -interval.length, 0});
    }
    return steps;
}

} // namespace lessons
