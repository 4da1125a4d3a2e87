#include "qttestenvironment.h"

#include <QApplication>

[[maybe_unused]] static const ::testing::Environment *const environment =
    addQtTestEnvironment<QApplication>("fretboard_tests");
