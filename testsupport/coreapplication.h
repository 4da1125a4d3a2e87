// A QCoreApplication for the whole run of a test program whose signals arrive through the event
// loop (the MIDI output control's events, the player's timers) but which shows nothing.
#pragma once

#include "qttestenvironment.h"

#include <QCoreApplication>

[[maybe_unused]] inline const ::testing::Environment *const coreApplicationEnvironment =
    addQtTestEnvironment<QCoreApplication>("tbn_tests");

inline QCoreApplication &testApplication()
{
    return *QCoreApplication::instance();
}
