// A dialogue service for tests: records every request and answers from queues. An empty queue
// answers with the first button (Ok / Yes), no input and no file. No test ever waits on a window.
#pragma once

#include "dialogueservice.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class ScriptedDialogues : public DialogueService
{
public:
    struct Request
    {
        QString kind; // "message", "input", "open", "save"
        QString text;
        QString title;
        Buttons buttons = Buttons::Ok;
        QString detail; // the text proposed by an input box, the folder or file a file dialogue starts at, or
                        // the details of a message
    };

    QList<Answer> answers;
    QList<std::optional<QString>> inputs;
    QStringList fileNames;
    QList<Request> requests;

    Answer message(const QString &text, const QString &title, Buttons buttons, Icon icon) override
    {
        return detailedMessage(text, QString(), title, buttons, icon);
    }

    Answer detailedMessage(const QString &text, const QString &details, const QString &title, Buttons buttons,
                           Icon) override
    {
        requests.append({QStringLiteral("message"), text, title, buttons, details});
        if (!answers.isEmpty())
            return answers.takeFirst();
        return (buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel) ? Answer::Yes : Answer::Ok;
    }

    std::optional<QString> input(const QString &prompt, const QString &title, const QString &defaultText) override
    {
        requests.append({QStringLiteral("input"), prompt, title, Buttons::OkCancel, defaultText});
        return inputs.isEmpty() ? std::nullopt : inputs.takeFirst();
    }

    QString openFileName(const QString &title, const QString &folder, const QString &) override
    {
        requests.append({QStringLiteral("open"), QString(), title, Buttons::OkCancel, folder});
        return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
    }

    QString saveFileName(const QString &title, const QString &folder, const QString &) override
    {
        requests.append({QStringLiteral("save"), QString(), title, Buttons::OkCancel, folder});
        return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
    }
};
