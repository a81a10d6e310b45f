/*
 * Gives animation tests a started engine, the animation types and an empty, silent log; derived
 * fixtures run its SetUp first, then create their objects.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/anim/AnimTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "tests/support/Frames.h"

struct AnimFixture : ::testing::Test {
    engine::Engine engine;
    void SetUp() override {
        engine::LogSink::Get().SetEcho(false);
        engine::LogSink::Get().Clear();
        engine.StartRun(1);
        engine::RegisterAnimTypes();
    }
    void Run(int frames) { support::RunFrames(engine, frames); }
};
