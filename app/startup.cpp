#include "startup.h"

#include "appcontext.h"
#include "chordseeker.h"
#include "mainwindow/mdiform1.h"
#include "mainwindow/widgetdialogues.h"

#include <QApplication>
#include <QCommandLineParser>

int RunApplication(QApplication &app)
{
    QApplication::setApplicationName(QStringLiteral("fretlark"));
    QApplication::setApplicationDisplayName(QStringLiteral("Guitar Tabulon"));

    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption dataRoot(QStringLiteral("data-root"), QStringLiteral("Folder for picks and songs."), QStringLiteral("folder"));
    parser.addOption(dataRoot);
    parser.addPositionalArgument(QStringLiteral("song"), QStringLiteral("Song file to open."));
    parser.process(app);

    AppContext context(DataPaths::fromEnvironment(parser.value(dataRoot)));
    WidgetDialogues dialogues;
    context.dialogues = &dialogues;
    // The finder library's one seeker serves the whole run.
    context.Finder = &clsInit().GetSeeker();

    QString error;
    if (!context.strings.load(context.paths.shippedFile(QStringLiteral("Strings.txt")), &error)) {
        dialogues.message(QStringLiteral("The program's texts cannot be read:\n%1").arg(error),
                          QStringLiteral("Guitar Tabulon"), DialogueService::Buttons::Ok, DialogueService::Icon::Critical);
        return 1;
    }

    MDIForm1 window(context);
    dialogues.setParent(&window);
    window.show();
    return app.exec();
}
