/*
 * Turns the finder's tuning and capo into caption texts and a capo marker position, and applies
 * tuning changes from the tuning list, the pegs or the capo slider. GuitarTuning reads a preset
 * into the finder, has it recompute the fretboard notes, resets the base slot to the open strings,
 * identifies them as a chord and signals the windows to redraw. Most changes are refused with a
 * warning while chords are stored. A tuner session runs from beginTuner to endTuner, which keeps
 * the list index, capo and strings to return to on cancel.
 */
#include "guitartuning.h"

#include "chordfiler.h"
#include "chordobject.h"
#include "chordseeker.h"
#include "dialogueservice.h"
#include "errorclass.h"
#include "helpers.h"
#include "stringtable.h"

// ---- clsTuningLabels ------------------------------------------------------------------------------

TuningLabelTexts clsTuningLabels::SetTuningLabels(const QString &listTitle, bool tunerRunning) const
{
    TuningLabelTexts t;
    // Each of the six open strings adds a space and its note name, folded to 1..12 first, so the
    // letters begin with a space.
    for (int s = 1; s <= 6; ++s)
        t.tuningLetters += QLatin1Char(' ') + m_filer.Notes(clsChordSeeker::NoteOneToTwelve(m_finder.OpenString(s)));
    const int16_t capo = m_finder.CapoFretPosition();
    // Without a capo, text 117 ends the frame caption and is also the capo text; otherwise texts
    // 118 and 119 are each followed by the fret number.
    if (capo == 0) {
        t.capoFrameCaption = m_strings.text(220) + m_strings.text(117);
        t.capoText = m_strings.text(117);
    } else {
        t.capoFrameCaption = m_strings.text(220) + m_strings.text(118) + QString::number(capo);
        t.capoText = m_strings.text(119) + QString::number(capo);
    }
    if (tunerRunning)
        t.chooserMessage = listTitle + m_strings.text(120) + t.tuningLetters + QStringLiteral(" / ") + t.capoText;
    // The closing parenthesis pairs with the " (" that mainWindowCaption puts before the summary.
    t.tuningSummary =
        listTitle + QLatin1Char(' ') + t.tuningLetters + QStringLiteral(", ") + t.capoText + QLatin1Char(')');
    return t;
}

CapoMarker clsTuningLabels::PositionCapo(bool mirrored) const
{
    CapoMarker m;
    m.fret = m_finder.CapoFretPosition();
    if (m.fret == 0)
        return m;
    // Markers are numbered string by string in runs of NumberFrets + 1, fret 0 included: with 19
    // frets and capo 3 on string 6, topMarker = 5 * 20 + 3 = 103; mirrored, string 1 gives 3.
    const int perString = m_finder.NumberFrets() + 1;
    m.visible = true;
    m.leftMarker = m.fret;
    m.topString = mirrored ? 1 : 6;
    m.topMarker = (m.topString - 1) * perString + m.fret;
    return m;
}

QPoint clsTuningLabels::capoTopLeft(const QRect &leftMarker, const QRect &topMarker, int shapeWidth)
{
    // The capo sits above the top marker by a quarter of shapeWidth, made a whole number by
    // MadeInteger.
    return {leftMarker.left(), topMarker.top() - int(MadeInteger(shapeWidth / 4.0))};
}

QString clsTuningLabels::mainWindowCaption(const QString &prefix, const QString &songName,
                                           const TuningLabelTexts &labels)
{
    return prefix + songName + QStringLiteral(" (") + labels.tuningSummary;
}

// ---- GuitarTuning ------------------------------------------------------------------------------------

GuitarTuning::GuitarTuning(clsChordSeeker &Finder, ChordObject &chords, const ChordFiler &filer,
                           const StringTable &strings, DialogueService &dialogues, QObject *parent)
    : QObject(parent), m_finder(Finder), m_chords(chords), m_filer(filer), m_strings(strings), m_dialogues(dialogues),
      m_labelMaker(Finder, filer, strings)
{
    // The tuning in force when this object is made (a song's, or one applied before) is the
    // one a tuner ends with when no peg was turned.
    m_presets.takeFromFinder(Finder);
    // Timer1: the capo change runs after the slider's change event has returned.
    m_timer1.setSingleShot(true);
    m_timer1.setInterval(0);
    connect(&m_timer1, &QTimer::timeout, this, [this] { Executive(CapoChange); });
}

GuitarTuning::~GuitarTuning() = default;

void GuitarTuning::setTunings(const TuningList &list, const ProfileValues &file)
{
    // The list and the file go together: list numbers are the presets ReadPresetTuning looks up in
    // m_file.
    m_list = list;
    m_file = file;
}

bool GuitarTuning::loadTuningFile(const QString &fileName, QString *error)
{
    ProfileValues file;
    if (!file.load(fileName, error))
        return false;
    TuningList list;
    if (!SystemLists(m_strings).FillTuningTypes(file, &list, error))
        return false;
    setTunings(list, file);
    return true;
}

void GuitarTuning::setListIndex(int32_t index)
{
    if (index < 0 || index >= m_list.numbers.size())
        return;
    m_listIndex = index;
    emit listIndexChanged(index);
}

void GuitarTuning::combo1Click(int32_t index)
{
    if (index < 0 || index >= m_list.numbers.size())
        return;
    m_listIndex = index;
    // While the tuner runs, the click goes through Executive, which refuses another tuning when
    // chords are stored; otherwise Change applies it at once.
    if (m_tunerActive)
        Executive(ListClick);
    else
        Change();
}

void GuitarTuning::report(int number, const QString &description)
{
    const RuntimeError error{number, description};
    ErrorClass(m_dialogues, m_strings).ErrorMessage(&error);
}

void GuitarTuning::SetPegsEnabled(bool enabled)
{
    m_pegsEnabled = enabled;
    emit pegsEnabledChanged(enabled);
}

QString GuitarTuning::listTitle() const
{
    return m_listIndex >= 0 && m_listIndex < m_list.titles.size() ? m_list.titles[m_listIndex] : QString();
}

bool GuitarTuning::ReadPresetTuning(int32_t n)
{
    QString error;
    // A refused preset is shown as a type-mismatch error with the reader's own description.
    if (!m_presets.ReadPresetTuning(m_file, n, m_finder, &error)) {
        report(ErrorNumber::TypeMismatch, error);
        return false;
    }
    return true;
}

bool GuitarTuning::Change()
{
    if (m_listIndex == CustomPosition) {
        // The pegs may retune only while no chord is stored; the strings stay as they are.
        SetPegsEnabled(m_chords.Count() == 0);
    } else {
        SetPegsEnabled(false);
        if (m_listIndex < 0 || m_listIndex >= m_list.numbers.size()) {
            report(ErrorNumber::SubscriptOutOfRange,
                   QStringLiteral("The tuning list has no entry %1").arg(m_listIndex));
            return false;
        }
        if (!ReadPresetTuning(m_list.numbers[m_listIndex]))
            return false;
    }
    // The fretboard notes are recomputed after every tuning change; a finder fault is reported
    // with its status as the error number.
    const FinderStatus status = m_finder.SetFretboardNotes();
    if (status != FinderStatus::Ok) {
        report(int(status), QString::fromLatin1(FinderStatusText(status)));
        return false;
    }

    // Cleared first, so a tuning that sounds no known chord leaves no open-tuning text.
    m_openTuningText.clear();
    emit seeAllNotesRequested();
    emit sequencePositionReset();
    m_chords.setSelection(0);
    initialiseStringsSilent();
    // Identify the open strings as a chord: an open tuning sounds one.
    for (int s = 1; s <= 6; ++s)
        m_chords.setMute(s, 0);
    QString message;
    bool found = false;
    m_chords.FindChord(message, found, false);
    // Back to -1 (silenced, not yet chosen) once identification has read the sounding strings.
    for (int s = 1; s <= 6; ++s)
        m_chords.setMute(s, -1);
    m_chords.FillBaseFromStore();
    if (found)
        m_openTuningText = m_strings.text(273);
    emit chordNotesRequested();
    SetTuningLabels();
    return true;
}

void GuitarTuning::initialiseStringsSilent()
{
    const int16_t capo = m_finder.CapoFretPosition();
    for (int s = 1; s <= 6; ++s) {
        // Each string starts at the capo: an open string 8 with capo 2 gives note 10 at fret 2.
        m_chords.setNote(s, int16_t(m_finder.OpenString(s) + capo));
        m_chords.setFret(s, capo);
        m_chords.setInterval(s, 0);
        m_chords.setFinger(s, 0);
        m_chords.setMute(s, -1);
    }
}

void GuitarTuning::pegClicked(int16_t pegNumber, bool up)
{
    m_pegNumber = pegNumber;
    m_pegUp = up;
    Executive(PegClick);
}

void GuitarTuning::Executive(int16_t ActionCode)
{
    switch (ActionCode) {
    case ListClick: {
        const int32_t number =
            m_listIndex >= 0 && m_listIndex < m_list.numbers.size() ? m_list.numbers[m_listIndex] : -1;
        // With stored chords a different tuning is refused and the list returns to the entry of
        // the tuning number in TuningCopy(7); with none, Change applies the choice.
        if (m_chords.Count() > 0 && number != TuningCopy(7)) {
            m_dialogues.message(m_strings.text(65), m_strings.text(58), DialogueService::Buttons::Ok,
                                DialogueService::Icon::Warning);
            const int32_t previous = FindListIndex(TuningCopy(7));
            if (previous >= 0)
                setListIndex(previous);
        } else if (m_chords.Count() == 0) {
            Change();
        }
        emit playOnceRequested();
        // The custom entry gets text 38 as the main message; any other entry asks for the roll
        // help.
        if (m_listIndex == CustomPosition)
            emit mainMessage(m_strings.text(38));
        else
            emit rollHelpRequested();
        break;
    }
    case PegClick: {
        const int p = m_pegNumber;
        // The pegs are usable only with the custom tuning and no stored chord.
        if (!m_pegsEnabled || p < 1 || p > 6)
            return;
        (void)m_finder.SetOpenString(p, m_finder.OpenString(p) + (m_pegUp ? 1 : -1));
        Change();
        // Pressed once the chord holds the new note, so that the string sounds it.
        emit stringButtonPressed(p - 1);
        emit mainMessage(m_openTuningText + m_strings.text(38));
        // Pegs count from the lowest string and messages from the highest, so peg 1 is shown as
        // string 6; the note named is the open string plus the capo.
        emit messageBoxAppended(
            m_strings.text(111) + QString::number(7 - p) + m_strings.text(60) +
            m_filer.Notes(clsChordSeeker::NoteOneToTwelve(m_finder.CapoFretPosition() + m_finder.OpenString(p))));
        break;
    }
    case CapoChange: {
        // With stored chords the capo change is only warned about, naming text 66 at fret 0 and
        // otherwise text 67 and the fret.
        if (m_chords.Count() > 0) {
            const int16_t capo = m_finder.CapoFretPosition();
            const QString where = capo == 0 ? m_strings.text(66) : m_strings.text(67) + QString::number(capo);
            m_dialogues.message(m_strings.text(68) + where + m_strings.text(69), m_strings.text(58),
                                DialogueService::Buttons::Ok, DialogueService::Icon::Warning);
        } else {
            Change();
            PositionCapo();
        }
        emit mainMessage(m_strings.text(39));
        break;
    }
    default: return;
    }
    // Every handled action ends on help topic 80; other codes and a refused peg return before it.
    emit helpTopic(80);
}

void GuitarTuning::HSliderCapoChange(int value)
{
    // The guard is set around the slider reset below, so the reset does not come back here as a
    // new change.
    if (m_capoGuard)
        return;
    if (m_chords.Count() > 0) {
        m_capoGuard = true;
        emit capoSliderReset(m_finder.CapoFretPosition());
        m_capoGuard = false;
        emit messageBoxText(m_strings.text(65));
        return;
    }
    if (value < 0 || value > MaxCapo)
        return;
    (void)m_finder.SetCapoFretPosition(value); // also moves the search's start fret
    m_timer1.start();
}

void GuitarTuning::beginTuner()
{
    m_tunerStartIndex = m_listIndex;
    m_tunerStartCapo = m_finder.CapoFretPosition();
    // Entry 7 is kept with the six strings, as it holds the tuning number.
    for (int i = 1; i <= 7; ++i)
        m_tunerStartStrings[size_t(i - 1)] = m_finder.OpenString(i);
    m_tunerActive = true;
}

void GuitarTuning::endTuner(bool cancel)
{
    if (cancel) {
        m_timer1.stop(); // a capo move not yet applied is cancelled with the rest
        // Strings the pegs turned go back too: the custom entry keeps the strings it finds.
        if (m_chords.Count() == 0)
            for (int i = 1; i <= 7; ++i)
                (void)m_finder.SetOpenString(i, m_tunerStartStrings[size_t(i - 1)]);
        // m_tunerActive is still true here, so the start entry goes through Executive(ListClick).
        combo1Click(m_tunerStartIndex);
        emit listIndexChanged(m_listIndex);
        // The capo goes back only without stored chords: the slider is moved first under the
        // guard, then the tuning is applied again at the old capo.
        if (m_finder.CapoFretPosition() != m_tunerStartCapo && m_chords.Count() == 0) {
            m_capoGuard = true;
            emit capoSliderReset(m_tunerStartCapo);
            m_capoGuard = false;
            (void)m_finder.SetCapoFretPosition(m_tunerStartCapo);
            Change();
            PositionCapo();
        }
    } else if (m_timer1.isActive()) {
        m_timer1.stop(); // the capo the slider shows is the one kept
        Executive(CapoChange);
    }
    bool retuned = false;
    // Any of the six strings differing from TuningCopy marks the tuning custom: CustomNumber
    // becomes the preset's number and the finder's entry 7, and the list moves to the custom entry
    // when it has one.
    for (int s = 1; s <= 6; ++s)
        retuned |= m_finder.OpenString(s) != TuningCopy(s);
    if (retuned) {
        m_presets.setTuningNumber(CustomNumber);
        (void)m_finder.SetOpenString(7, CustomNumber);
        setListIndex(FindListIndex(CustomNumber));
    } else {
        setListIndex(FindListIndex(TuningCopy(7)));
    }
    // Cleared before the labels are made, so the chooser message comes out empty.
    m_tunerActive = false;
    SetTuningLabels();
}

void GuitarTuning::SetTuningLabels()
{
    m_labels = m_labelMaker.SetTuningLabels(listTitle(), m_tunerActive);
    emit tuningLabelsChanged(m_labels);
}

void GuitarTuning::PositionCapo()
{
    emit capoMarkerPlaced(m_labelMaker.PositionCapo(m_mirrored));
}
