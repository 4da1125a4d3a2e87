// The Qt application of a test program: one for the whole run, made before the first test and
// closed after the last (inside the run, so that nothing Qt made outlives it). The user settings
// of the run live in a scratch folder, so no test reads or changes the settings of the person
// running it. A test program that needs one registers it once, in one of its source files:
//   [[maybe_unused]] static const auto *const qtEnvironment = addQtTestEnvironment<QApplication>("xxx_tests");
// The application class is QCoreApplication, QGuiApplication or QApplication, as the tests need.
#pragma once

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

template <typename Application> class QtTestEnvironment : public ::testing::Environment
{
public:
    explicit QtTestEnvironment(std::string programName) : m_programName(std::move(programName)) {}
    QtTestEnvironment(const QtTestEnvironment &) = delete;
    QtTestEnvironment &operator=(const QtTestEnvironment &) = delete;

    void SetUp() override
    {
        m_app = std::make_unique<Application>(m_argc, m_argv);
        m_settingsDir = std::make_unique<QTemporaryDir>();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir->path());
    }
    void TearDown() override
    {
        m_settingsDir.reset();
        m_app.reset();
    }

private:
    // The application keeps references to its arguments: they live as long as the environment.
    std::string m_programName;
    char *m_argv[2] = {m_programName.data(), nullptr};
    int m_argc = 1;
    std::unique_ptr<Application> m_app;
    std::unique_ptr<QTemporaryDir> m_settingsDir;
};

// Registers the application of the test program named programName with GoogleTest, which owns it.
template <typename Application> const ::testing::Environment *addQtTestEnvironment(std::string programName)
{
    return ::testing::AddGlobalTestEnvironment(new QtTestEnvironment<Application>(std::move(programName)));
}
