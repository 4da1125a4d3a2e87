#pragma once

#include <QIcon>

// Small pictures of the set-up buttons, drawn rather than shipped.
namespace ShellIcons {
QIcon midi();
QIcon tuningFork();
QIcon plectrum();
QIcon guitar();
QIcon sequencer();
} // namespace ShellIcons
