// The whole program as the tests start it, for the test programs that link it (TbnApp):
// TestContext (the shipped data, a fresh user folder, scripted dialogues, empty settings) and
// RunningProgramTest (the program assembled and started as a user starts it, without the splash's
// minimum time).
#pragma once

#include "appcontext.h"
#include "chordobject.h"
#include "chordseeker.h"
#include "mdiform1.h"
#include "outputbackend.h"
#include "program.h"
#include "qttestenvironment.h"
#include "scripteddialogues.h"
#include "shippeddata.h"
#include "wholeprogram.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

[[maybe_unused]] inline const ::testing::Environment *const programQtEnvironment =
    addQtTestEnvironment<QApplication>("program_tests");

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

// The whole program started as a user starts it (start-up steps, Library chords entered), over
// the shipped data, with scripted dialogues and without the splash's minimum time.
class RunningProgramTest : public ::testing::Test
{
protected:
    void SetUp() override { startProgram(); }
    void TearDown() override { program.reset(); }

    // Assembles the program on `devices` (null: a recording device that sounds nothing), lets
    // `beforeStart` adjust it, and starts it (`started` says whether the start-up succeeded).
    void startProgram(std::unique_ptr<tbn::playback::DeviceCatalogue> devices = {},
                      const std::function<void()> &beforeStart = {})
    {
        c.context.Finder = &clsInit().GetSeeker();
        c.context.Finder->SetExpertFormSearch(false);
        c.context.Finder->SetScrollWithoutSearch(false);
        program = std::make_unique<WholeProgram>(c.context, std::move(devices));
        window = &program->window();
        parts = &program->parts();
        if (beforeStart)
            beforeStart();
        started = program->start(0);
    }

    ChordObject &chords() { return c.context.Chords(); }

    TestContext c;
    std::unique_ptr<WholeProgram> program;
    MDIForm1 *window = nullptr;
    ProgramParts *parts = nullptr;
    bool started = false;
};
