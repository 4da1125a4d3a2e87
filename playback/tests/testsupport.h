#pragma once

#include "qttestenvironment.h"

#include <QCoreApplication>

// The signals of the MIDI output control arrive through the event loop: tests need an application,
// one for the whole run of a test program.
[[maybe_unused]] inline const ::testing::Environment *const playbackQtEnvironment =
    addQtTestEnvironment<QCoreApplication>("playback_tests");

inline QCoreApplication &testApplication()
{
    return *QCoreApplication::instance();
}
