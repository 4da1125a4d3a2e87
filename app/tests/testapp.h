#pragma once

#include "appcontext.h"
#include "dialogueservice.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// One application object for the whole test program, with the settings in a scratch folder.
class QtEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "app_tests";
        static char *argv[] = {name, nullptr};
        app = std::make_unique<QApplication>(argc, argv);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    }
    void TearDown() override { app.reset(); }
    std::unique_ptr<QApplication> app;
    QTemporaryDir settingsDir;
};

// A context over the shipped data, a fresh user folder, scripted dialogues and empty settings.
struct TestContext
{
    TestContext() : context(DataPaths(QStringLiteral(TBN_SOURCE_DATA_DIR), user.path()))
    {
        QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("fretlark"), QStringLiteral("fretlark"))
            .clear();
        const bool loaded = context.strings.load(context.paths.shippedFile(QStringLiteral("Strings.txt")));
        EXPECT_TRUE(loaded);
        context.dialogues = &dialogues;
    }
    QTemporaryDir user;
    ScriptedDialogues dialogues;
    AppContext context;
};
