/*
 * Builds the shared test setup in a fixed order. It loads the shipped string table, chord-type
 * table and standard shapes into the filer. It then resets the process-wide chord finder to the
 * given fret count, standard tuning, no capo and default limits. Only after that does it create
 * the chord model and the Guitar, both reading the fixture's `task` field through lambdas.
 * Failures are reported with EXPECT, so construction always runs to the end, and a later test sees
 * the damage as wrong results.
 */
#include "fretfixture.h"

#include "standardguitar.h"
#include "systemlists.h"

#include <QDir>
#include <QImageReader>

#include <gtest/gtest.h>

// `finder` is declared before `filer`, so it is bound first and the filer is built on an
// initialised reference. The finder comes from `clsInit()` and outlives each fixture, so every
// setting below must be reset here.
FretFixture::FretFixture(int frets) : finder(clsInit().GetSeeker()), filer(finder)
{
    QString error;
    EXPECT_TRUE(strings.load(shippedFile(QStringLiteral("Strings.txt")), &error)) << error.toStdString();
    EXPECT_TRUE(SystemLists(strings).FillChordData(filer, shippedFile(QStringLiteral("Chords.INI")), &error))
        << error.toStdString();
    EXPECT_TRUE(filer.OpenShapeFile(shippedFile(QStringLiteral("chords.dat")), &error)) << error.toStdString();
    EXPECT_TRUE(filer.setDefaultNoteNames(strings, &error)) << error.toStdString();

    EXPECT_EQ(finder.SetNumberFrets(frets), FinderStatus::Ok);
    setStandardTuning(finder);
    setCapo(0);
    setDefaultSearchLimits(finder);

    chords = std::make_unique<ChordObject>(filer, finder, strings);
    // The lambda reads `task` on each call, so a test that assigns `fx.task` changes the task the
    // model sees on its next query, with no further wiring.
    chords->setTaskSource([this] { return task; });
    guitar = std::make_unique<Guitar>(*chords, finder, filer, strings);
    guitar->setTaskSource([this] { return task; });
    guitar->setSoundSource([] { return true; });
}

void FretFixture::setCapo(int capo)
{
    EXPECT_EQ(finder.SetCapoFretPosition(capo), FinderStatus::Ok);
    // The fretboard notes depend on the capo, so they are recomputed right after it changes.
    EXPECT_EQ(finder.SetFretboardNotes(), FinderStatus::Ok);
}

GuitarLayout FretFixture::layout(int orientation, int mirror, const QString &name) const
{
    const QString folder = shippedFile(QStringLiteral("guitar"));
    // The layout takes its pixel size from the `.jpg` and its geometry from the description file
    // of the same base name. An unreadable picture gives an invalid size and a failed expectation,
    // not an abort.
    const QSize size = QImageReader(QDir(folder).filePath(name + QStringLiteral(".jpg"))).size();
    EXPECT_TRUE(size.isValid()) << name.toStdString();
    const GuitarDescription d = readGuitarDescription(QDir(folder).filePath(name));
    EXPECT_TRUE(d.ok()) << d.error.toStdString();
    return GuitarLayout(d, size.width(), size.height(), 2, ScreenFactors{}, orientation, mirror);
}

void FretFixture::setChord(int root, int chordType)
{
    // Slot 0 is selected first, so the root, type and empty name below go to the current chord.
    // `SetNotes` then derives the chord's notes from them.
    chords->setSelection(0);
    chords->setRoot(root);
    chords->setChordType(int16_t(chordType));
    chords->setName(QString());
    EXPECT_TRUE(chords->SetNotes());
}

int FretFixture::type(const QString &shortName) const
{
    const int t = filer.ChrdTypeByStr(shortName);
    // A result of 0 is accepted only when the name really is the short name of type 0, since 0 is
    // also what an unknown name yields.
    EXPECT_TRUE(t != 0 || shortName.compare(filer.ShortName(0), Qt::CaseInsensitive) == 0) << shortName.toStdString();
    return t;
}
