#include "fretfixture.h"

#include "systemlists.h"

#include <QDir>
#include <QImageReader>

#include <gtest/gtest.h>

FretFixture::FretFixture(int frets) : finder(clsInit().GetSeeker()), filer(finder)
{
    QString error;
    EXPECT_TRUE(strings.load(shippedFile(QStringLiteral("Strings.txt")), &error)) << error.toStdString();
    EXPECT_TRUE(SystemLists(strings).FillChordData(filer, shippedFile(QStringLiteral("Chords.INI")), &error))
        << error.toStdString();
    EXPECT_TRUE(filer.OpenShapeFile(shippedFile(QStringLiteral("chords.dat")), &error)) << error.toStdString();
    EXPECT_TRUE(filer.setDefaultNoteNames(strings, &error)) << error.toStdString();

    EXPECT_EQ(finder.SetNumberFrets(frets), FinderStatus::Ok);
    const int open[6] = {8, 13, 18, 23, 27, 32}; // E A D G B E
    for (int s = 1; s <= 6; ++s)
        EXPECT_EQ(finder.SetOpenString(s, open[s - 1]), FinderStatus::Ok);
    setCapo(0);
    finder.SetExpertFormSearch(false);
    finder.SetScrollWithoutSearch(false);
    finder.SetIncludeStandards(true);
    finder.SetAllowMutes(false);
    (void)finder.SetMaxFretDiff(4);
    (void)finder.SetStringsFrom(1);
    (void)finder.SetStringsTo(6);
    (void)finder.SetMaxPressedStrings(6);
    (void)finder.SetTopFret(12);
    (void)finder.SetMaxAutoChords(5);
    finder.InitExpertResult();

    chords = std::make_unique<ChordObject>(filer, finder, strings);
    chords->setTaskSource([this] { return task; });
    guitar = std::make_unique<Guitar>(*chords, finder, filer, strings);
    guitar->setTaskSource([this] { return task; });
    guitar->setSoundSource([] { return true; });
}

void FretFixture::setCapo(int capo)
{
    EXPECT_EQ(finder.SetCapoFretPosition(capo), FinderStatus::Ok);
    EXPECT_EQ(finder.SetFretboardNotes(), FinderStatus::Ok);
}

GuitarLayout FretFixture::layout(int orientation, int mirror, const QString &name) const
{
    const QString folder = shippedFile(QStringLiteral("guitar"));
    const QSize size = QImageReader(QDir(folder).filePath(name + QStringLiteral(".jpg"))).size();
    EXPECT_TRUE(size.isValid()) << name.toStdString();
    const GuitarDescription d = readGuitarDescription(QDir(folder).filePath(name));
    EXPECT_TRUE(d.ok()) << d.error.toStdString();
    return GuitarLayout(d, size.width(), size.height(), 2, ScreenFactors{}, orientation, mirror);
}

void FretFixture::setChord(int root, int chordType)
{
    chords->setSelection(0);
    chords->setRoot(root);
    chords->setChordType(int16_t(chordType));
    chords->setName(QString());
    EXPECT_TRUE(chords->SetNotes());
}

int FretFixture::type(const QString &shortName) const
{
    const int t = filer.ChrdTypeByStr(shortName);
    EXPECT_TRUE(t != 0 || shortName.compare(filer.ShortName(0), Qt::CaseInsensitive) == 0) << shortName.toStdString();
    return t;
}
