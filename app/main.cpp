#include "startup.h"

#include <QApplication>

#include <fontconfig/fontconfig.h>

#include <thread>

int main(int argc, char *argv[])
{
    // Reading the font configuration and caches is the slowest part of the first text layout;
    // it goes on beside the connection to the display, which does not need it.
    std::thread fonts([] { FcInit(); });
    QApplication app(argc, argv);
    fonts.join();
    return RunApplication(app);
}
