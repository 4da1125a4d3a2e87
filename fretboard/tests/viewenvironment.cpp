#include "qtenvironment.h"

#include <QApplication>

[[maybe_unused]] static const ::testing::Environment *const environment =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment<QApplication>);
