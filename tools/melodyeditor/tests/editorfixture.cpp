/*
 * Loads the shipped string and chord-type tables for every test and gives RecordingHost the bodies
 * that log each call, with SaveSequenceChord also storing into the linked ChordObject.
 */
#include "editorfixture.h"

#include "shippeddata.h"
#include "standardguitar.h"
#include "systemlists.h"

#include <QDir>

#include <gtest/gtest.h>

// finder is declared before filer, so it is set before filer is built from it.
EditorData::EditorData() : finder(standardFinder(19)), filer(finder)
{
    const QDir data = shippedDataFolder();
    QString error;
    EXPECT_TRUE(strings.load(data.filePath(QStringLiteral("Strings.txt")), &error)) << error.toStdString();
    SystemLists lists(strings);
    EXPECT_TRUE(lists.FillChordData(filer, data.filePath(QStringLiteral("Chords.INI")), &error)) << error.toStdString();
    // Each load failure reports its error text without stopping the test.
    EXPECT_TRUE(filer.setDefaultNoteNames(strings, &error)) << error.toStdString();
}

void RecordingHost::SelectAllChordButtons(bool all, int clicked)
{
    calls << (all ? QStringLiteral("SelectAllChordButtons all")
                  : QStringLiteral("SelectAllChordButtons %1").arg(clicked));
}

void RecordingHost::SaveSequenceChord(bool known, int16_t editPointer)
{
    calls << QStringLiteral("SaveSequenceChord %1 %2").arg(known).arg(editPointer);
    if (!chords)
        return;
    // A positive pointer copies the base over that slot and then reselects the base (0); otherwise
    // the base goes into a new slot.
    if (editPointer > 0) {
        chords->setSelection(editPointer);
        chords->FillStoreFromBase();
        chords->setSelection(0);
    } else {
        chords->StoreBase();
    }
}

void RecordingHost::setStrumPracticeActive(bool active)
{
    strumPractice = active;
    calls << QStringLiteral("StrumPracticeActive %1").arg(active);
}
