/*
 * Converts pipe-separated file filters into Qt's filter format. It also implements a scripted
 * dialogue service that records every request and answers each one from queued lists.
 */
#include "dialogueservice.h"

QString dialogueFilter(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // Parts are taken in name/pattern pairs, and an unpaired last part is dropped. For example,
    // "Songs|*.sng;*.txt|All|*.*" gives "Songs (*.sng *.txt);;All (*.*)".
    for (int i = 0; i + 1 < parts.size(); i += 2)
        out << parts[i] + QStringLiteral(" (") + QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')) +
                   QLatin1Char(')');
    return out.join(QStringLiteral(";;"));
}

DialogueService::Answer ScriptedDialogues::message(const QString &text, const QString &title, Buttons buttons, Icon)
{
    requests.append({QStringLiteral("message"), text, title, buttons, QString()});
    if (!answers.isEmpty())
        return answers.takeFirst();
    // With no queued answer, yes/no questions get Yes and all others get Ok.
    return (buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel) ? Answer::Yes : Answer::Ok;
}

std::optional<QString> ScriptedDialogues::input(const QString &prompt, const QString &title, const QString &defaultText)
{
    requests.append({QStringLiteral("input"), prompt, title, Buttons::OkCancel, defaultText});
    // An empty queue answers nullopt, as Cancel would.
    return inputs.isEmpty() ? std::nullopt : inputs.takeFirst();
}

QString ScriptedDialogues::openFileName(const QString &title, const QString &folder, const QString &)
{
    requests.append({QStringLiteral("open"), QString(), title, Buttons::OkCancel, folder});
    // Open and save requests take from the same fileNames queue. An empty queue gives an empty
    // name.
    return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
}

QString ScriptedDialogues::saveFileName(const QString &title, const QString &folder, const QString &)
{
    requests.append({QStringLiteral("save"), QString(), title, Buttons::OkCancel, folder});
    return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
}
