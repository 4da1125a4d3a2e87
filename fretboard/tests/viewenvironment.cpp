#include "qttestenvironment.h"

#include <QApplication>

[[maybe_unused]] static const ::testing::Environment *const environment =
    addQtTestEnvironment<QApplication>("fretboard_tests");

// Leak checking in the sanitizer build: the picture preload's reading thread leaves the leak
// checker's list of dynamic thread-local blocks with an entry it cannot read, and the checker
// then stops with a fatal error after every test has passed. Thread-local blocks are not
// searched for pointers in this program; the fretboard keeps nothing only there, and the
// system libraries that do are in the suppressions of the test runs (scripts/lsan.supp).
extern "C" const char *__lsan_default_options()
{
    return "use_tls=0";
}
