/*
 * Registers a QGuiApplication test environment for the logic tests.
 */
#include "qttestenvironment.h"

#include <QGuiApplication>

[[maybe_unused]] static const ::testing::Environment *const environment =
    addQtTestEnvironment<QGuiApplication>("fretboard_tests");
