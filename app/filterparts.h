#pragma once

#include "extrachordfilter.h"

#include <QObject>

#include <memory>

struct AppContext;
class MDIForm1;
class frmExtraChord;
namespace shapeDeck {
class chdPics;
}

// The chord filter window frmExtraChord behind the main window's Filter button cmdExpert: the
// Library chords tool opens it (action 211) with its limits passed to the finder, reads it back
// when it starts afresh, and the main window hides it for the Designer task, on minimising and at
// exit. Made with the main window; the window itself is loaded when first opened.
class ChordFilterParts : public QObject, public ChordFilterHost
{
    Q_OBJECT
public:
    ChordFilterParts(AppContext &context, MDIForm1 &window);
    ~ChordFilterParts() override;

    ExtraChordFilter &filter() { return *m_filter; }
    // The window, null until it is first opened.
    frmExtraChord *window() const { return m_form.get(); }

    // Action 211: the limits go to the finder and the window is shown.
    void open();
    // The finder's current limits shown in the window.
    void readBack();
    // Hidden for the Designer task or a minimised main window; shown again when wanted.
    void hide();
    void mainWindowRestored();
    // The search found chords: the count line is rewritten.
    void refreshTitle();

    // ChordFilterHost
    void execCurrentTool(int16_t actionCode) override;
    void setFilterButtonVisible(bool visible) override;
    void clearChooserCaption() override;
    QString helpText() const override;
    void setHelpText(const QString &text) override;
    void setHelpContext(int context) override;
    void setBusy(bool busy) override;
    bool applicationClosing() const override;

private:
    frmExtraChord &form();

    AppContext &m_context;
    MDIForm1 &m_window;
    std::unique_ptr<ExtraChordFilter> m_filter;
    std::unique_ptr<frmExtraChord> m_form;
    Qt::WindowStates m_openedIn = Qt::WindowNoState;
};
