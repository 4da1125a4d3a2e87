#pragma once

class QApplication;

// The application's name, "fretlark", which keys the settings. No display name is given: the
// window system would append it to every window title, and the main window's title starts with
// the program's name already.
void NameApplication();

// Sets the program up, shows the main window and runs until the user quits.
// Returns the process exit status.
int RunApplication(QApplication &app);
