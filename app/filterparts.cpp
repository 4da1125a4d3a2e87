/*
 * Owns the chord filter model and its window for the main window. The model is made at once from
 * the context's finder, strings and dialogues. The window is made on first open and placed from
 * the main window's frame, the task tabs' height and the stored strip's top. Opening loads the
 * model if needed before the limits go to the finder. The host methods forward to the main window
 * and the expert.
 */
#include "filterparts.h"

#include "appcontext.h"
#include "chdpics.h"
#include "expertclass.h"
#include "frmextrachord.h"
#include "mdiform1.h"
#include "storedstrip.h"

#include <QFrame>
#include <QPushButton>
#include <QTabBar>

ChordFilterParts::ChordFilterParts(AppContext &context, MDIForm1 &window)
    : QObject(&window), m_context(context), m_window(window)
{
    // This dereferences context.Finder and context.dialogues, so both must be set before this
    // object is made.
    m_filter = std::make_unique<ExtraChordFilter>(*context.Finder, context.strings, *context.dialogues, *this);
    // The Filter button: the window is wanted until the user closes it.
    window.provideCommand(QStringLiteral("cmdExpert"), [this] {
        // The window state is remembered so that a restore shows the window again only in that
        // same state.
        m_openedIn = m_window.windowState();
        m_filter->setFilterWanted(true);
    });
}

ChordFilterParts::~ChordFilterParts()
{
    if (m_form) {
        // The unload choice is set before the window is hidden and destroyed.
        m_filter->setUnloadChoice(true);
        m_form->hide();
        m_form.reset();
    }
}

frmExtraChord &ChordFilterParts::form()
{
    if (!m_form) {
        m_form = std::make_unique<frmExtraChord>(*m_filter, m_context.strings, &m_window);
        m_form->setObjectName(QStringLiteral("frmExtraChord"));
        const QRect frame = m_window.geometry();
        m_form->setInitialPosition(
            frmExtraChord::initialPosition(frame, m_window.taskTabs()->height(), m_window.storedStrip()->strip()->y()));
    }
    return *m_form;
}

void ChordFilterParts::open()
{
    frmExtraChord &f = form();
    // Loaded first, so that the upper fret is the guitar's before the limits go to the finder.
    if (!m_filter->isLoaded())
        m_filter->Load();
    m_filter->SetParameters();
    f.showFilter();
}

void ChordFilterParts::readBack()
{
    // readBack and refreshTitle do nothing until the model is loaded.
    if (m_filter->isLoaded())
        m_filter->ReadBack();
}

void ChordFilterParts::hide()
{
    if (m_form)
        m_form->hideForTask();
}

void ChordFilterParts::mainWindowRestored()
{
    // Only an existing window is told, and only when the main window is back in the state it was
    // opened in.
    if (m_form && m_window.windowState() == m_openedIn)
        m_form->mainWindowRestored();
}

void ChordFilterParts::refreshTitle()
{
    if (m_filter->isLoaded())
        m_filter->SetTitle();
}

void ChordFilterParts::execCurrentTool(int16_t actionCode)
{
    m_window.sendAction(actionCode);
}

void ChordFilterParts::setFilterButtonVisible(bool visible)
{
    QWidget *expert = m_window.control(QStringLiteral("cmdExpert"));
    expert->setVisible(visible);
    // Raised so the button sits above overlapping sibling controls.
    if (visible)
        expert->raise();
}

void ChordFilterParts::clearChooserCaption()
{
    m_window.ChordPictures()->setCaption(QString());
}

QString ChordFilterParts::helpText() const
{
    return m_context.Expert().panelText();
}

void ChordFilterParts::setHelpText(const QString &text)
{
    m_context.Expert().MainMessage(text, false);
}

void ChordFilterParts::setHelpContext(int context)
{
    m_context.Expert().setHelpContext(context);
}

void ChordFilterParts::setBusy(bool busy)
{
    m_window.setBusy(busy);
}

bool ChordFilterParts::applicationClosing() const
{
    return m_context.Closing;
}
