#pragma once

#include <QString>

#include <functional>

class DialogueService;
class StringTable;

// A run-time error as the program reports it: a number and a description.
struct RuntimeError
{
    int number = 0;
    QString description;
};

// Well-known error numbers (the same numbers the finder library's status codes map to).
namespace ErrorNumber {
constexpr int Overflow = 6;
constexpr int SubscriptOutOfRange = 9;
constexpr int TypeMismatch = 13;
constexpr int FileNotFound = 53;
constexpr int BadFileFormat = 321;
} // namespace ErrorNumber

// The last-resort error report of every operation.
class ErrorClass
{
public:
    ErrorClass(DialogueService &dialogues, const StringTable &strings);

    // Called before the message is shown (start-up uses it to take the splash window down).
    std::function<void()> beforeReport;

    // Shows the error, or does nothing when no error is pending.
    void ErrorMessage(const RuntimeError *pending);
    // The message text: "Error  #<number> was generated \r<description>".
    QString messageText(const RuntimeError &error) const;

private:
    DialogueService &m_dialogues;
    const StringTable &m_strings;
};
