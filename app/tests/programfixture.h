#pragma once

#include "chordobject.h"
#include "chordseeker.h"
#include "mdiform1.h"
#include "program.h"
#include "starter.h"
#include "testapp.h"

#include <memory>

// The whole program started as a user starts it (start-up steps, Library chords entered), over
// the shipped data, with scripted dialogues and without the splash's minimum time.
class RunningProgramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        c.context.Finder = &clsInit().GetSeeker();
        c.context.Finder->SetExpertFormSearch(false);
        c.context.Finder->SetScrollWithoutSearch(false);
        window = std::make_unique<MDIForm1>(c.context);
        parts = std::make_unique<ProgramParts>(c.context, *window);
        Starter starter(c.context, *window, parts->startupHooks());
        starter.minimumSplashMs = 0;
        started = starter.Application();
    }
    void TearDown() override
    {
        // The tools hold on to the window's parts: they go first.
        parts.reset();
        window.reset();
    }

    ChordObject &chords() { return c.context.Chords(); }

    TestContext c;
    std::unique_ptr<MDIForm1> window;
    std::unique_ptr<ProgramParts> parts;
    bool started = false;
};
