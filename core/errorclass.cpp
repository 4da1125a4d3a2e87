/*
 * Builds the error text from two string-table entries and shows it as a critical box with an OK
 * button, running the optional beforeReport hook first.
 */
#include "errorclass.h"

#include "dialogueservice.h"
#include "stringtable.h"

ErrorClass::ErrorClass(DialogueService &dialogues, const StringTable &strings)
    : m_dialogues(dialogues), m_strings(strings)
{}

QString ErrorClass::messageText(const RuntimeError &error) const
{
    // Entry 465 serves both as the start of the text and, in ErrorMessage, as the box's title.
    return m_strings.text(465) + QStringLiteral(" #") + QString::number(error.number) + m_strings.text(464) +
           QLatin1Char('\r') + error.description;
}

void ErrorClass::ErrorMessage(const RuntimeError *pending)
{
    // A null pointer means no error is pending: neither the hook nor the box runs.
    if (!pending)
        return;
    if (beforeReport)
        beforeReport();
    m_dialogues.message(messageText(*pending), m_strings.text(465), DialogueService::Buttons::Ok,
                        DialogueService::Icon::Critical);
}
