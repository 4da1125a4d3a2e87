// Shows the play button in each of its states. With "--grab FILE" it saves a picture and quits.
#include "tbxplaybutton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEnterEvent>
#include <QGridLayout>
#include <QLabel>

using TbnPlayer::tbxPlayButton;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    auto *grid = new QGridLayout(&window);
    const char *states[] = {"stopped", "playing", "paused", "disabled", "focused", "hover"};
    // Each width gets a row of labels over a row of buttons: rows 0 and 1 for width 72, rows 2 and
    // 3 for width 140.
    for (int width : {72, 140}) {
        for (int i = 0; i < 6; ++i) {
            auto *button = new tbxPlayButton(&window);
            button->setObjectName(QStringLiteral("strummerButton"));
            button->setFixedWidth(width);
            // Columns 1 and 2 set Value to true. Column 2, labelled paused, also clicks the child
            // button named SSRibbon2.
            if (i == 1 || i == 2)
                button->setValue(true);
            if (i == 2)
                button->findChild<QAbstractButton *>(QStringLiteral("SSRibbon2"))->click();
            if (i == 3)
                button->setEnabled(false);
            grid->addWidget(new QLabel(QString::fromLatin1(states[i])), width == 72 ? 0 : 2, i);
            grid->addWidget(button, width == 72 ? 1 : 3, i, Qt::AlignTop);
            if (i == 4)
                button->setFocus();
            if (i == 5) {
                // Hover is faked by sending a synthetic enter event to the child named SSRibbon1.
                // The grab shows it without moving a real pointer.
                QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
                QApplication::sendEvent(button->findChild<QAbstractButton *>(QStringLiteral("SSRibbon1")), &enter);
            }
        }
    }
    window.show();
    window.activateWindow();
    const QStringList args = app.arguments();
    const qsizetype grab = args.indexOf(QStringLiteral("--grab"));
    if (grab >= 0 && grab + 1 < args.size()) {
        // Several event passes settle layout and painting before the grab. The exit code is 0 if
        // the file was saved and 1 if not.
        for (int i = 0; i < 5; ++i)
            app.processEvents();
        return window.grab().save(args.at(grab + 1)) ? 0 : 1;
    }
    return app.exec();
}
