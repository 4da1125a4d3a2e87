#pragma once

class QApplication;

// Sets the program up, shows the main window and runs until the user quits.
// Returns the process exit status.
int RunApplication(QApplication &app);
