/*
 * Wraps the program's file dialogues and document opening around a DialogueService. FileDialogue
 * turns a "label|pattern" filter into dialogue form and returns results through reference
 * parameters. OpenApp reports failures through ErrorClass and returns false.
 */
#include "dialogueclass.h"

#include "dialogueservice.h"
#include "errorclass.h"
#include "stringtable.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

void DialogueClass::FileDialogue(const QString &title, int mode, int &cancelErr, const QString &filter,
                                 const QString &initialFolder, QString &fileName, QString &fileTitle)
{
    // Reset here so a value left from an earlier call cannot be read as a cancel.
    cancelErr = 0;
    const QString qtFilter = ::dialogueFilter(filter);
    QString chosen;
    if (mode == 1) {
        chosen = m_dialogues.openFileName(title, initialFolder, qtFilter);
    } else {
        // The proposed save path keeps only the bare name. Folder "/home/songs" with fileName
        // "/tmp/a.tbn" proposes "/home/songs/a.tbn".
        const QString proposed =
            fileName.isEmpty() ? initialFolder : QDir(initialFolder).filePath(QFileInfo(fileName).fileName());
        chosen = m_dialogues.saveFileName(title, proposed, qtFilter);
    }
    // An empty choice counts as a cancel; fileName and fileTitle then keep their incoming values.
    if (chosen.isEmpty()) {
        cancelErr = Cancelled;
        return;
    }
    fileName = chosen;
    fileTitle = QFileInfo(chosen).fileName();
}

bool RunAppClass::OpenApp(QWidget *, const QString &file, DialogueService &dialogues, const StringTable &strings)
{
    ErrorClass errors(dialogues, strings);
    // isFile is false both for a missing path and for a folder.
    if (!QFileInfo(file).isFile()) {
        const RuntimeError e{ErrorNumber::FileNotFound, strings.text(1098) + QStringLiteral(": ") + file};
        errors.ErrorMessage(&e);
        return false;
    }
    // The document goes to the desktop's associated program as a file address, never through a shell.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()))) {
        const RuntimeError e{ErrorNumber::FileNotFound, file};
        errors.ErrorMessage(&e);
        return false;
    }
    return true;
}
