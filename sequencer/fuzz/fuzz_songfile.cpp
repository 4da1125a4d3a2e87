// Feeds arbitrary bytes to the song reader, the way the program opens a song: into the chord
// model, the picks and the player. Whatever it reads must save, and a saved song must read back
// whole and save again to the same bytes.
#include "chordfiler.h"
#include "chordobject.h"
#include "chordseeker.h"
#include "songfile.h"
#include "songworkspace.h"
#include "stringtable.h"
#include "systemlists.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

struct Models
{
    Models()
    {
        const QDir data(QStringLiteral(TBN_SOURCE_DATA_DIR));
        if (!strings.load(data.filePath(QStringLiteral("Strings.txt"))) || !filer.setDefaultNoteNames(strings) ||
            !SystemLists(strings).FillChordData(filer, data.filePath(QStringLiteral("Chords.INI")), nullptr))
            std::abort();
        // The default pick group alone: reading every group for each input would be slow.
        if (!picks.isValid() || !QFile::copy(data.filePath(QStringLiteral("Picks/TEST STRUM.INI")),
                                             QDir(picks.path()).filePath(QStringLiteral("TEST STRUM.INI"))))
            std::abort();
        (void)finder.SetNumberFrets(19);
        workspace = std::make_unique<SongWorkspace>(
            strings, filer, chords, finder, SongWorkspace::Folders{picks.path(), QString(), QString()}, &dialogues);
    }

    // Saves the song into bytes.
    QByteArray save()
    {
        SequenceSaverClass saver = workspace->saver();
        return writeSongFile(saver.gather(workspace->sequence().SongName, workspace->sequence().Comments));
    }

    bool read(const QByteArray &bytes)
    {
        dialogues.messages.clear();
        return workspace->saver().RetrieveBytes(QStringLiteral("fuzz.tbn"), bytes);
    }

    StringTable strings;
    clsChordSeeker &finder = clsInit().GetSeeker();
    ChordFiler filer{finder};
    ChordObject chords{filer, finder, strings};
    UnattendedDialogues dialogues;
    QTemporaryDir picks;
    std::unique_ptr<SongWorkspace> workspace;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_songfile";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static Models models;

    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (!models.read(bytes))
        return 0;
    const QByteArray once = models.save();
    if (!models.read(once))
        __builtin_trap();
    const QByteArray twice = models.save();
    if (!models.read(twice) || models.save() != twice)
        __builtin_trap();
    return 0;
}
