#include "dialogueservice.h"

DialogueService::Answer ScriptedDialogues::message(const QString &text, const QString &title,
                                                   Buttons buttons, Icon)
{
    requests.append({QStringLiteral("message"), text, title, buttons});
    if (!answers.isEmpty())
        return answers.takeFirst();
    return (buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel) ? Answer::Yes : Answer::Ok;
}

std::optional<QString> ScriptedDialogues::input(const QString &prompt, const QString &title, const QString &)
{
    requests.append({QStringLiteral("input"), prompt, title, Buttons::OkCancel});
    return inputs.isEmpty() ? std::nullopt : inputs.takeFirst();
}

QString ScriptedDialogues::openFileName(const QString &title, const QString &, const QString &)
{
    requests.append({QStringLiteral("open"), QString(), title, Buttons::OkCancel});
    return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
}

QString ScriptedDialogues::saveFileName(const QString &title, const QString &, const QString &)
{
    requests.append({QStringLiteral("save"), QString(), title, Buttons::OkCancel});
    return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
}
