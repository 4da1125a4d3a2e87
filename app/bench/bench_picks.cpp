// The pick tools' speed: opening the pick set-up panel on 200 picks in 20 groups (the outline
// shown, the manager started on it, the library listed), and one step of dragging a dot in the
// pick editor (the mouse move and the repaint it causes).
#include "pickoutline.h"
#include "pickpanel.h"
#include "picksetup.h"
#include "scripteddialogues.h"
#include "shippeddata.h"
#include "stringtable.h"
#include "strumeditor.h"
#include "strummerclass.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Loads the string table once, on the first call. A load failure ends the whole run with the error
// on stderr, because the pick set-up and the editor both read their text from this table.
const StringTable &strings()
{
    static StringTable table;
    // A function-local static initialiser runs exactly once, so the file is read once however many
    // benchmarks call this.
    static const bool loaded = [] {
        QString error;
        if (!table.load(shippedFile(QStringLiteral("Strings.txt")), &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            std::exit(1);
        }
        return true;
    }();
    (void)loaded;
    return table;
}

// Builds an INI-style pick group with sections [0] to [picks-1], each holding one six-string riff,
// followed by an [Init] section whose Number is the pick count. For example, group(10) gives ten
// sections and Number=10.
QByteArray group(int picks)
{
    QByteArray out;
    for (int n = 0; n < picks; ++n)
        out += "[" + QByteArray::number(n) + "]\r\nTitle=Pattern " + QByteArray::number(n) +
               "\r\nRiffStrings1=6\r\nS0=1,2,3,4,5,6,\r\nV0=100,90 ,80 ,80 ,80 ,80 ,\r\n"
               "D0=0   ,24  ,24  ,24  ,24  ,24  ,\r\nD6=768\r\nStrings=7\r\nAttack=128\r\nRiffs=1\r\n";
    return out + "[Init]\r\nNumber=" + QByteArray::number(picks) + "\r\n";
}

void BM_OpenPickPanel(benchmark::State &state)
{
    QTemporaryDir dir;
    // All three folders sit in a temporary folder that is removed when the benchmark ends.
    const PicksFolders folders{dir.path() + "/Picks/", dir.path() + "/Picks/backup/", dir.path() + "/Picks/library/"};
    // mkpath also makes the Picks folder itself, as the parent of backup.
    QDir().mkpath(folders.PicksBackupFolder);
    QDir().mkpath(folders.PicksLibraryFolder);
    auto put = [](const QString &path, const QByteArray &bytes) {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    };
    // One test file and 19 group files of 10 picks each give the 200 picks in 20 groups. The
    // library gets 5 archives of 3 picks.
    put(folders.PicksFolder + "TEST STRUM.INI", group(10));
    for (int g = 1; g < 20; ++g)
        put(folders.PicksFolder + QStringLiteral("GROUP %1.stm").arg(g), group(10));
    for (int g = 0; g < 5; ++g)
        put(folders.PicksLibraryFolder + QStringLiteral("ARCHIVE %1").arg(g), group(3));
    PickSequenceClass picks;
    PickOutline outline;
    // Reads those files into the pick set and its outline before anything is timed.
    initPicks(picks, outline, folders);
    ScriptedDialogues dialogues;
    StrummerClass manager(picks, outline, folders, dialogues, strings());
    QTabWidget tabs;
    tabs.addTab(new QWidget, QStringLiteral("Current Picks"));
    tabs.addTab(new QWidget, QStringLiteral("Library"));
    tabs.resize(330, 420);
    PickPanel panel(&tabs, strings());
    tabs.show();
    // Each pass shows the outline and library, starts the manager and shows its buttons. It then
    // closes the manager, so the next pass opens it again from a closed state.
    for (auto _ : state) {
        panel.showOutline(outline);
        panel.showLibrary(manager.libraryList());
        manager.Init();
        panel.showButtons(manager.buttons());
        // Lets the queued layout and paint work run inside the timed pass.
        QCoreApplication::processEvents();
        manager.closeStrummer();
    }
    // Reported next to the timing as the "picks" counter.
    state.counters["picks"] = picks.count() - 1;
}
BENCHMARK(BM_OpenPickPanel)->Unit(benchmark::kMillisecond);

void BM_EditorDragRepaint(benchmark::State &state)
{
    PickSequenceClass picks;
    // Two entries are added; only the key of the second is edited.
    picks.addToStrumCollection();
    const int32_t key = picks.addToStrumCollection();
    StrumEditorModel model(picks);
    StrumEditor editor(model, strings());
    editor.resize(1500, 500);
    // String rows at y = 440, 395, 350, 305, 260 and 215, one every 45 pixels.
    std::array<double, 6> rows{};
    for (int s = 0; s < 6; ++s)
        rows[size_t(s)] = 440 - s * 45;
    editor.setRows(rows, 3, true);
    editor.Edit(key, QStringLiteral("Bench"));
    model.newPattern(768, 2, 24); // 48 plucks and 2 bars
    // The editor is painted into an off-screen image, so no visible window is needed.
    QImage canvas(editor.size(), QImage::Format_ARGB32_Premultiplied);
    const QPointF start = editor.dotCentre(5);
    // The press is sent once, before the loop, so every timed move is a drag with the left button
    // held.
    QMouseEvent press(QEvent::MouseButtonPress, start, editor.mapToGlobal(start), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&editor, &press);
    int step = 0;
    for (auto _ : state) {
        // The x offset steps 0, 2, ..., 78 pixels and then wraps: step 40 gives 0 again.
        const QPointF at = start + QPointF((step++ % 40) * 2.0, 0);
        QMouseEvent move(QEvent::MouseMove, at, editor.mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&editor, &move);
        // Rendering after each move times the repaint that the drag causes.
        editor.render(&canvas);
    }
}
BENCHMARK(BM_EditorDragRepaint)->Unit(benchmark::kMillisecond);

} // namespace
