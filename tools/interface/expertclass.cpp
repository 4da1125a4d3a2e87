/*
 * Holds the expert panel's text and help context and rolls a list of string-table tips after a
 * main message. Init parses the tip numbers and resets the pointer. RollHelp appends the tips from
 * the pointer onward to the pending main message, shows the result and moves the pointer on.
 */
#include "expertclass.h"

#include "helpers.h"
#include "stringtable.h"

ExpertClass::ExpertClass(const StringTable &strings, QObject *parent) : QObject(parent), m_strings(strings) {}

void ExpertClass::Init(const QString &tipText, int context)
{
    m_context = context;
    emit helpContextChanged(context);
    showInPanel(QString());

    m_tips.clear();
    const QString text = tipText.trimmed();
    // The loop reads three digits every four characters: "138 029 343" (11 characters) yields 138,
    // 29 and 343, then stops once 4k exceeds the size.
    for (qsizetype k = 0; text.size() >= 4 * k; ++k) {
        const double number = TextToNumber(text.mid(4 * k, 3));
        m_tips.append({static_cast<int16_t>(number), Waiting});
    }
    if (!m_tips.isEmpty())
        m_tips.last().state = Last;
    m_ptr = 0;
}

void ExpertClass::setHelpContext(int context)
{
    m_context = context;
    emit helpContextChanged(context);
}

void ExpertClass::RollHelp()
{
    const qsizetype count = m_tips.size();
    if (count == 0) {
        showInPanel(m_mainMessage);
        m_mainMessage.clear();
        return;
    }
    // A caller may have set Ptr anywhere; keep it inside the list.
    if (m_ptr < 0 || m_ptr >= count)
        m_ptr = 0;

    for (Tip &tip : m_tips) {
        if (tip.state != Last)
            tip.state = Waiting;
    }
    const int16_t start = m_ptr;
    // Tips are appended from the pointer, wrapping, until the pointer returns to its start. With
    // tips A, B and C (Last) and the pointer at 0, the panel gets ABC and the pointer ends at 1,
    // so the next rolls give BCA, then CAB, then ABC again.
    for (int guard = 0; guard < 101; ++guard) {
        Tip &tip = m_tips[m_ptr];
        if (tip.state == Shown)
            break;
        m_mainMessage += m_strings.text(tip.number);
        if (tip.state == Last) {
            m_ptr = 0;
        } else {
            tip.state = Shown;
            m_ptr = static_cast<int16_t>(m_ptr + 1 < count ? m_ptr + 1 : 0);
        }
        if (m_ptr == start)
            break;
    }
    m_ptr = m_tips[m_ptr].state == Last ? 0 : static_cast<int16_t>(m_ptr + 1);
    if (m_ptr >= count)
        m_ptr = 0;

    showInPanel(m_mainMessage);
    m_mainMessage.clear();
}

void ExpertClass::MainMessage(const QString &text, bool withRoll)
{
    if (withRoll) {
        m_mainMessage = text;
        RollHelp();
    } else {
        // m_mainMessage is left untouched here.
        showInPanel(text);
    }
}

void ExpertClass::showInPanel(const QString &text)
{
    m_panelText = text;
    emit panelTextChanged(text);
}
