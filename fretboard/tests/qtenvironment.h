#pragma once

#include <gtest/gtest.h>

#include <memory>

// One application for the whole test run, made before the first test and closed after the last
// (inside the run, so that nothing Qt made outlives it).
template <typename Application> class QtEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "fretboard_tests";
        static char *argv[] = {name, nullptr};
        m_app = std::make_unique<Application>(argc, argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    std::unique_ptr<Application> m_app;
};
