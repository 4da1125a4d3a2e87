#include "qtenvironment.h"

#include <QGuiApplication>

[[maybe_unused]] static const ::testing::Environment *const environment =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment<QGuiApplication>);
