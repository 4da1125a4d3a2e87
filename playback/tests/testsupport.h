#pragma once

#include <QCoreApplication>

// The signals of the MIDI output control arrive through the event loop: tests need an application.
inline QCoreApplication &testApplication()
{
    static int argc = 1;
    static char name[] = "playback_tests";
    static char *argv[] = {name, nullptr};
    static QCoreApplication *app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    return app != nullptr ? *app : *QCoreApplication::instance();
}
