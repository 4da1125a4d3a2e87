#pragma once

#include "dialogueservice.h"

#include <QString>

class DialogueService;
class StringTable;
class QWidget;

// The open and save file dialogues as the program asks for them.
class DialogueClass
{
public:
    static constexpr int Cancelled = 32755;

    DialogueClass(DialogueService &dialogues, const StringTable &strings) : m_dialogues(dialogues), m_strings(strings)
    {}

    // mode 1 opens, any other mode saves. cancelErr: 0 when a file was chosen, 32755 when the
    // user cancelled. fileName: in, the proposed name (save only); out, the full path.
    // fileTitle: out, the chosen file's name without its folder.
    void FileDialogue(const QString &title, int mode, int &cancelErr, const QString &filter,
                      const QString &initialFolder, QString &fileName, QString &fileTitle);

    // "Sequences(*.tbn)|*.tbn" as the file dialogue writes it: "Sequences(*.tbn) (*.tbn)".
    static QString dialogueFilter(const QString &filter) { return ::dialogueFilter(filter); }

private:
    DialogueService &m_dialogues;
    const StringTable &m_strings;
};

// Opens a document with the program the desktop associates with it.
class RunAppClass
{
public:
    // False, with the error reported, when the file does not exist or nothing could open it.
    static bool OpenApp(QWidget *window, const QString &file, DialogueService &dialogues, const StringTable &strings);
};
