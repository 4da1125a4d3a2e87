#pragma once

#include "printclass.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

struct AppContext;
class MDIForm1;
class PrintMessage;
class ProgramParts;
class QPrinter;

// Printing and clipboard pictures in the running program: File - Print and Printer set-up, Edit -
// Copy screen to Clipboard and Copy chord to clipboard. The page is gathered from the windows as
// they are shown and drawn by PrintClass, onto the printer or into the clipboard's picture.
class PrintParts : public QObject
{
    Q_OBJECT
public:
    PrintParts(AppContext &context, MDIForm1 &window, ProgramParts &parts);
    ~PrintParts() override;

    // The printer the pages go to (the choice of the last printer set-up).
    QPrinter &printer();
    // Shows the printer dialogue for `printer`; true when the user accepted it. Tests replace it.
    std::function<bool(QPrinter &printer)> askPrinter;

    // File - Print: the page goes to the printer while "Printing Status" offers to cancel it.
    // False when nothing was printed (cancelled, or an error that was reported).
    bool print();
    // File - Printer set-up. False when the user cancelled.
    bool setUpPrinter();
    // Edit - Copy screen to Clipboard: the page as a picture.
    void copyScreen();
    // Edit - Copy chord to clipboard: the current chord's diagram.
    void copyChord();

    // The pages the screen can show, as drawn by PrintClass: the guitar page, and the song's
    // cells while the Sequencer is shown (gathering them leaves the run's first cell current).
    GuitarPage guitarPage() const;
    SequencePage sequencePage();
    // Whether the page is the sequence page: the Sequencer is shown.
    bool showsSequence() const;
    // The status window while a page is being printed (null otherwise).
    PrintMessage *printMessage() const;

signals:
    // The status window was shown: the job is about to start.
    void printingStarted();

private:
    bool printChord();
    // The header line's tuning: the part of the main window's caption from its "(".
    QString tuningDescription() const;
    // Stored-chord picture `index` (from 0); null when there is none.
    PagePicture storedPicture(int index) const;
    // Lets pending window events run; false once the user cancelled the job.
    bool stillWanted() const;
    // The page could not be printed (into `file`, when the printer writes one).
    void reportError(const QString &file) const;

    AppContext &m_context;
    MDIForm1 &m_window;
    ProgramParts &m_parts;
    std::unique_ptr<QPrinter> m_printer;
    QPointer<PrintMessage> m_message;
};
