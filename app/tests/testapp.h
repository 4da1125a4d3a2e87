#pragma once

#include "appcontext.h"
#include "qttestenvironment.h"
#include "scripteddialogues.h"
#include "shippeddata.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// One application object for the whole test program, with the settings in a scratch folder.
[[maybe_unused]] inline const ::testing::Environment *const appQtEnvironment =
    addQtTestEnvironment<QApplication>("app_tests");

// A context over the shipped data, a fresh user folder, scripted dialogues and empty settings.
struct TestContext
{
    TestContext() : context(DataPaths(shippedDataFolder().path(), user.path()))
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
