/*
 * Turns the song state held by a SongWorkspace into either one line of JSON or a readable text
 * summary for the show subcommand. The Json helpers each return a value already written as JSON
 * text, and JsonArray and JsonObject only splice those texts together, so object keys come out in
 * exactly the order they are listed. Both renderers read the same sources: the cell sequence, the
 * stored chords, the chord finder's strings and capo, and the player's playback settings. CellPick
 * decides for both outputs when a cell has a pick to show.
 */
#include "songrender.h"

#include "chordfiler.h"
#include "chordobject.h"
#include "chordseeker.h"
#include "songfile.h"
#include "songworkspace.h"

#include <QStringList>
#include <QTextStream>

#include <cstdio>
#include <initializer_list>
#include <utility>
#include <vector>

namespace tbnsong {

namespace {

// A small JSON writer that keeps the keys in the order given.
std::string JsonText(const QString &text)
{
    std::string out = "\"";
    for (const char c : text.toStdString()) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    return out + '"';
}

std::string JsonNumber(long long value)
{
    return std::to_string(value);
}

// A 32-bit float as the song file writes it: up to 7 significant digits.
std::string JsonSingle(double value)
{
    // With 'g' and 7 digits, a single-precision 0.1 widened to double prints as 0.1 rather than
    // 0.100000001.
    return QString::number(value, 'g', 7).toStdString();
}

std::string JsonBool(bool value)
{
    return value ? "true" : "false";
}

std::string JsonArray(const std::vector<std::string> &items)
{
    std::string out = "[";
    for (size_t i = 0; i < items.size(); ++i)
        out += (i ? "," : "") + items[i];
    return out + ']';
}

std::string JsonNumbers(std::initializer_list<long long> values)
{
    std::vector<std::string> items;
    for (long long v : values)
        items.push_back(JsonNumber(v));
    return JsonArray(items);
}

using Members = std::vector<std::pair<const char *, std::string>>;

std::string JsonObject(const Members &members)
{
    std::string out = "{";
    for (size_t i = 0; i < members.size(); ++i)
        out += (i ? ",\"" : "\"") + std::string(members[i].first) + "\":" + members[i].second;
    return out + '}';
}

std::string ChordJson(const clsChord &chord, int number)
{
    // Strings 1 to 6 each become [note, fret, interval, finger, mute].
    std::vector<std::string> strings;
    for (int s = 1; s <= 6; ++s)
        strings.push_back(
            JsonNumbers({chord.Notes(s), chord.Frets(s), chord.Intervals(s), chord.Fingers(s), chord.Mutes(s)}));
    std::vector<std::string> melody;
    // A chord without a melody gets an empty array. Melody notes count from 1, each as [pitch,
    // begin, duration], with begin and duration in single-precision form.
    if (const auto &notes = chord.melody()) {
        for (int i = 1; i <= notes->numberNotes(); ++i)
            melody.push_back(
                JsonArray({JsonNumber(notes->Pitch(i)), JsonSingle(notes->Begin(i)), JsonSingle(notes->Duration(i))}));
    }
    return JsonObject({{"number", JsonNumber(number)},
                       {"root", JsonNumber(chord.RootNote)},
                       {"name", JsonText(chord.Description())},
                       {"strings", JsonArray(strings)},
                       {"melody", JsonArray(melody)}});
}

std::string PickJson(const clsPicks &pick)
{
    std::vector<std::string> steps;
    // A pick without a step collection still writes "steps": [].
    if (pick.colPick) {
        for (const clsPick &step : *pick.colPick)
            steps.push_back(JsonNumbers({step.StrumString, step.StrumDelay, step.StrumDelayOut, step.StrumVolume}));
    }
    return JsonObject(
        {{"name", JsonText(pick.StrumName)}, {"attack", JsonNumber(pick.StrumAttack)}, {"steps", JsonArray(steps)}});
}

// A cell's pick, when the cell is not empty and its pick exists.
const clsPicks *CellPick(SongWorkspace &w, int cell)
{
    const SequenceClass &song = w.sequence();
    return song.LimitAt(cell) > 0 ? w.picks().pick(song.StrumFromPointer(cell)) : nullptr;
}

QString Frets(const clsChord &chord)
{
    QStringList frets;
    for (int s = 1; s <= 6; ++s)
        frets << (chord.Mutes(s) != 0 ? QStringLiteral("x") : QString::number(chord.Frets(s)));
    return frets.join(QLatin1Char(' '));
}

} // namespace

std::string RenderSongJson(const SongView &view)
{
    SongWorkspace &w = view.workspace;
    const SequenceClass &song = w.sequence();
    const ChordObject &chords = w.chords();
    clsChordSeeker &finder = w.finder();
    MCIClass &player = w.player();

    std::vector<std::string> openStrings;
    for (int s = 1; s <= 6; ++s)
        openStrings.push_back(JsonNumber(finder.OpenString(s)));
    std::vector<std::string> chordList;
    // Every slot from 1 to LastChord is written with its slot number, free slots included. So the
    // array length follows LastChord, while chordCount reports Count separately.
    for (int k = 1; k <= chords.LastChord(); ++k)
        chordList.push_back(ChordJson(*chords.slot(k), k));
    std::vector<std::string> cells;
    // Cells run from 0 to Last inclusive, giving Last + 1 entries, whereas the text summary lists
    // only 1 to Last. The "pick" key appears only when CellPick finds one.
    for (int i = 0; i <= song.Last; ++i) {
        Members cell{{"chord", JsonNumber(song.ChordPointer(i))},
                     {"limit", JsonNumber(song.LimitAt(i))},
                     {"mute", JsonBool(song.MuteAt(i))}};
        if (const clsPicks *pick = CellPick(w, i))
            cell.emplace_back("pick", PickJson(*pick));
        cells.push_back(JsonObject(cell));
    }
    std::vector<std::string> masks, weights;
    // Four masks and their weights are written as parallel arrays indexed 0 to 3.
    for (int i = 0; i < 4; ++i) {
        masks.push_back(JsonNumber(player.NoteMask(i)));
        weights.push_back(JsonNumber(player.NoteMaskProb(i)));
    }
    const std::string playback = JsonObject({
        {"scaleChance", JsonSingle(player.ScaleChance)},
        {"notesPerBar", JsonNumber(player.numberNotes)},
        {"noteMasks", JsonArray(masks)},
        {"noteWeights", JsonArray(weights)},
        {"jazzVolume", JsonNumber(player.JazzVol)},
        {"melodyVolume", JsonNumber(player.MelodyVol)},
        {"guitarVolume", JsonNumber(player.GuitarVol)},
        {"guitarInstrument", JsonNumber(player.InstrumentType)},
        {"jazzInstrument", JsonNumber(player.JazzInstrType)},
        {"melodyInstrument", JsonNumber(player.MelodyInstrType)},
        {"jazzInSequence", JsonBool(player.JazzSequence)},
        {"melodyInSequence", JsonBool(player.MelodySequence)},
        {"jazzOctave", JsonNumber(player.JazzOctave())},
        {"melodyOctave", JsonNumber(player.MelodyOctave())},
        {"scale", JsonNumber(player.ScaleIndex())},
        {"scaleFirstNote", JsonNumber(w.scaleFirstNoteIndex())},
    });
    // The trailing newline makes the JSON end like a line of text.
    return JsonObject({
               {"name", JsonText(song.SongName)},
               {"notes", JsonText(song.Comments)},
               {"layout", JsonText(layoutLetter(view.fileVersion))},
               {"capo", JsonNumber(finder.CapoFretPosition())},
               {"tuning", JsonNumber(finder.OpenString(7))},
               {"openStrings", JsonArray(openStrings)},
               {"lastChord", JsonNumber(chords.LastChord())},
               {"chordCount", JsonNumber(chords.Count())},
               {"chords", JsonArray(chordList)},
               {"voiceMask", JsonNumber(player.vMask)},
               {"tempo", JsonSingle(w.tempoSliderValue())},
               {"cells", JsonArray(cells)},
               {"playback", playback},
           }) +
           '\n';
}

std::string RenderSongText(const SongView &view)
{
    SongWorkspace &w = view.workspace;
    const SequenceClass &song = w.sequence();
    const ChordObject &chords = w.chords();
    clsChordSeeker &finder = w.finder();
    MCIClass &player = w.player();
    QString out;
    // The stream writes into out. The flush before returning pushes any buffered text into the
    // string before it is converted.
    QTextStream s(&out);

    s << "Song: " << song.SongName << '\n';
    if (!song.Comments.isEmpty())
        s << "Notes: " << song.Comments << '\n';
    s << "Layout: " << layoutLetter(view.fileVersion);
    // The raw version string is added in parentheses only when FileVersionAtLeast says the layout
    // is older than 'a'.
    if (!FileVersionAtLeast(view.fileVersion, 'a'))
        s << " (" << view.fileVersion << ')';
    s << '\n';
    QStringList strings;
    for (int i = 1; i <= 6; ++i)
        strings << view.filer.Notes(finder.OpenString(i)).trimmed();
    s << "Tuning: " << finder.OpenString(7) << " (" << strings.join(QLatin1Char(' ')) << "), ";
    const int capo = finder.CapoFretPosition();
    // A capo position of 0 or less prints "no capo".
    s << (capo > 0 ? QStringLiteral("capo on fret %1").arg(capo) : QStringLiteral("no capo")) << '\n';

    s << "\nStored chords: " << chords.Count() << '\n';
    for (int k = 1; k <= chords.LastChord(); ++k) {
        const clsChord &chord = *chords.slot(k);
        // The field width applies only to the slot number and is reset to 0, so the text after it
        // is not padded. A slot with an empty description is shown as "(free)" and nothing else.
        s << "  " << qSetFieldWidth(3) << k << qSetFieldWidth(0) << "  ";
        if (chord.Description().isEmpty()) {
            s << "(free)\n";
            continue;
        }
        s << view.filer.Notes(chord.RootNote).trimmed() << ' ' << chord.Description() << "   " << Frets(chord);
        const int melody = chord.melody() ? chord.melody()->numberNotes() : 0;
        if (melody > 0)
            s << "   melody of " << melody << (melody == 1 ? " note" : " notes");
        s << '\n';
    }

    s << "\nCells: " << song.Last << ", tempo " << w.tempoSliderValue() << '\n';
    // Cell 0 is left out here, although the JSON includes it.
    for (int i = 1; i <= song.Last; ++i) {
        s << "  " << qSetFieldWidth(5) << i << qSetFieldWidth(0) << "  ";
        const clsPicks *pick = CellPick(w, i);
        const int chord = song.ChordPointer(i);
        // The slot is looked up for empty cells too. A name is printed only when the chord number
        // is positive and the slot exists; otherwise the output reads "chord N".
        const clsChord *slot = chords.slot(chord);
        if (song.LimitAt(i) <= 0) {
            s << "(empty)";
        } else {
            s << (chord > 0 && slot
                      ? view.filer.Notes(slot->RootNote).trimmed() + QLatin1Char(' ') + slot->Description()
                      : QStringLiteral("chord %1").arg(chord));
            // A cell with no pick prints empty quotes.
            s << "   pick \"" << (pick ? pick->StrumName : QString()) << '"';
        }
        // "hold off" is shown for any muted cell, whether it is empty or not.
        if (song.MuteAt(i))
            s << "   hold off";
        s << '\n';
    }

    s << "\nBacking: " << (player.JazzSequence ? "on" : "off") << ", instrument " << player.JazzInstrType << ", volume "
      << player.JazzVol << ", octave " << player.JazzOctave() << '\n';
    s << "Melody: " << (player.MelodySequence ? "on" : "off") << ", instrument " << player.MelodyInstrType
      << ", volume " << player.MelodyVol << ", octave " << player.MelodyOctave() << '\n';
    s << "Guitar: instrument " << player.InstrumentType << ", volume " << player.GuitarVol << '\n';
    s.flush();
    return out.toStdString();
}

} // namespace tbnsong
