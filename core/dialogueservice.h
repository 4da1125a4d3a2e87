#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Every message box, question, input box and file dialogue of the program goes through this
// service. The program installs one that shows real windows; tests install a scripted one.
class DialogueService
{
public:
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
    enum class Icon { None, Information, Warning, Critical, Question };
    enum class Answer { Ok, Cancel, Yes, No };

    virtual ~DialogueService() = default;

    virtual Answer message(const QString &text, const QString &title, Buttons buttons = Buttons::Ok,
                           Icon icon = Icon::None) = 0;
    // A message whose technical details wait behind the box's details button.
    virtual Answer detailedMessage(const QString &text, const QString &details, const QString &title,
                                   Buttons buttons = Buttons::Ok, Icon icon = Icon::None) = 0;
    // The text typed, or nothing when the user cancelled.
    virtual std::optional<QString> input(const QString &prompt, const QString &title,
                                         const QString &defaultText = QString()) = 0;
    // A file name, or an empty text when the user cancelled.
    virtual QString openFileName(const QString &title, const QString &folder, const QString &filter) = 0;
    virtual QString saveFileName(const QString &title, const QString &folder, const QString &filter) = 0;
};

// A file filter as the program names it ("Sequences(*.tbn)|*.tbn": pairs of a description and
// its patterns) in the form the file dialogues take ("Sequences(*.tbn) (*.tbn)").
QString dialogueFilter(const QString &filter);
