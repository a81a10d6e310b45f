/*
 * Runs the world from construction to teardown, with Frame driving each step. Frame first takes
 * over the waits left by earlier frames, then advances the clocks and spends the scaled time in
 * fixed steps. Starts come before Update, because a component joins the per-frame lists only once
 * Start has run. Timers, routines and polled conditions follow, then LateUpdate, rendering and
 * queued destruction. StartRun resets clocks and statics, while EndRun or the destructor unloads
 * the scenes; after that Frame returns at once.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <exception>
#include <map>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
Engine* g_current = nullptr;
}  // namespace

Engine::Engine() {
    // The engine built last becomes the current one; the destructor clears the pointer only if it
    // still refers to that engine.
    g_current = this;
    auto make = [&](std::string name, bool loaded) {
        scenes_.push_back(std::make_unique<Scene>());
        Scene* s = scenes_.back().get();
        s->name = std::move(name);
        s->handle = nextSceneHandle_++;
        s->isLoaded = loaded;
        return s;
    };
    dontDestroy_ = make("DontDestroyOnLoad", true);
    assets_ = make("(templates)", false);
    active_ = make("", true);
}

Engine::~Engine() {
    // Without a prior EndRun the scenes are still unloaded, but OnApplicationQuit and the runEnded
    // hooks don't run.
    if (!runEnded_) TearDown();
    // Lists may hold routine states whose frames must go before the engine.
    nextFrame_.clear();
    afterFixed_.clear();
    conditions_.clear();
    if (g_current == this) g_current = nullptr;
}

// Needs a live engine: check HasCurrent first where there may be none.
Engine& Engine::Current() {
    return *g_current;
}
bool Engine::HasCurrent() {
    return g_current != nullptr;
}

void Engine::StartRun(uint64_t seed) {
    TypeRegistry::Get().ResetStatics();
    Time::Reset();
    Random::InitState(seed);
    time_ = unscaledTime_ = fixedAccumulator_ = fixedTime_ = levelLoadTime_ = 0;
    quitRequested_ = false;
}

// ---- the frame ----

void Engine::RunList(int k) {
    auto& list = lists_[k];
    // The size is read again on each pass, because a hook can register components and grow the
    // list. Unregistered ones leave a null slot, so the index stays right until CompactLists runs
    // after the loop.
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (!c) continue;
        switch (k) {
            case 0:
                Guard(c, "FixedUpdate", [&] { c->FixedUpdate(); });
                break;
            case 1:
                Guard(c, "Update", [&] { c->Update(); });
                break;
            default:
                Guard(c, "LateUpdate", [&] { c->LateUpdate(); });
                break;
        }
    }
    CompactLists();
}

void Engine::RunStarts() {
    while (!startQueue_.empty()) {
        // The queue is taken whole, so components enabled by a Start land in the emptied one and
        // the outer loop starts them in this same call.
        auto queue = std::move(startQueue_);
        startQueue_.clear();
        for (auto& ref : queue) {
            Component* c = ref.get();
            if (!c) continue;
            c->startQueued_ = false;
            // One disabled while waiting is dropped here; with startQueued_ cleared, enabling it
            // again queues it afresh.
            if (c->started_ || !c->enabledState_) continue;
            c->started_ = true;
            Guard(c, "Start", [&] { c->Start(); });
            if (c->enabledState_) Register(c);
        }
    }
}

void Engine::RunFixedStep() {
    Time::inFixedTimeStep = true;
    // Code run inside the step reads the fixed step as deltaTime; the frame's own value is put
    // back afterwards for Update.
    float frameDelta = Time::deltaTime;
    Time::deltaTime = Time::fixedDeltaTime;
    fixedTime_ += Time::fixedDeltaTime;
    Time::fixedTime = float(fixedTime_);
    RunList(0);
    for (auto& step : hooks.physicsStep) step(Time::fixedDeltaTime);
    ResumeList(afterFixed_);
    Time::deltaTime = frameDelta;
    Time::inFixedTimeStep = false;
}

void Engine::Frame(float realDeltaSeconds) {
    if (runEnded_) return;
    // Next-frame waits and zero delays asked for before this frame began come due in it; those
    // asked for during it (from Update, a timer, a fixed step) wait for the next.
    auto nextFrame = std::move(nextFrame_);
    nextFrame_.clear();
    scaledTimers_.BeginFrame();
    realTimers_.BeginFrame();
    for (auto& h : hooks.frameBegin) h();
    SwitchScenePending();

    // A NaN, infinite or negative delta counts as 0, since one bad value would otherwise stay in
    // the running clocks.
    float unscaled = std::isfinite(realDeltaSeconds) ? std::max(0.0f, realDeltaSeconds) : 0.0f;
    float scale = std::isfinite(Time::timeScale) ? std::max(0.0f, Time::timeScale) : 0.0f;
    // The cap applies before the scale: with a maximum of 0.1, a 0.5 s frame at scale 2 advances
    // 0.2 s. Unscaled time still gets the full 0.5.
    float dt = std::min(unscaled, Time::maximumDeltaTime) * scale;
    time_ += dt;
    unscaledTime_ += unscaled;
    ++Time::frameCount;
    Time::deltaTime = dt;
    Time::unscaledDeltaTime = unscaled;
    Time::time = float(time_);
    Time::unscaledTime = float(unscaledTime_);
    Time::realtimeSinceStartup = float(unscaledTime_);
    Time::timeSinceLevelLoad = float(time_ - levelLoadTime_);
    // Moves a fifth of the way to the new delta: from 0.02, a 0.03 frame gives 0.022.
    Time::smoothDeltaTime =
        Time::frameCount == 1 ? dt : Time::smoothDeltaTime + 0.2f * (dt - Time::smoothDeltaTime);

    double step = Time::fixedDeltaTime;
    if (step > 0) {
        fixedAccumulator_ += dt;
        int steps = 0;
        // The epsilon keeps 1/60 frames on a 0.02 step from drifting a step late.
        while (fixedAccumulator_ + 1e-7 >= step) {
            if (steps == maxFixedStepsPerFrame) {
                // Drops whole steps but keeps the remainder. With a 0.02 step and a limit of 8,
                // 0.25 s runs 0.16 s of steps, and the 0.09 left is cut to 0.01.
                fixedAccumulator_ = std::fmod(fixedAccumulator_, step);
                break;
            }
            fixedAccumulator_ -= step;
            RunFixedStep();
            ++steps;
        }
    }

    RunStarts();
    RunList(1);
    scaledTimers_.Drain(time_);
    realTimers_.Drain(unscaledTime_);
    ResumeList(nextFrame);
    if (!conditions_.empty()) {
        // Moved out first, because a resumed routine may add a new condition; that one is first
        // tested next frame.
        auto polled = std::move(conditions_);
        conditions_.clear();
        for (auto& c : polled) {
            // A token that no longer matches means the routine has moved on from this wait, so the
            // entry is dropped.
            if (c.state->done || c.token != c.state->waitToken) continue;
            bool met = false;
            try {
                met = c.predicate();
            } catch (const std::exception& e) {
                Log("Exception in a WaitUntil condition: {}", e.what());
                // A throwing condition counts as met, so the routine goes on instead of throwing
                // again each frame.
                met = true;
            } catch (...) {
                Log("Unknown exception in a WaitUntil condition");
                met = true;
            }
            if (met)
                Resume(c.state, c.token);
            else
                conditions_.push_back(std::move(c));
        }
    }
    RunList(2);
    for (auto& h : hooks.render) h();
    RunDestroyQueue();
}

void Engine::EndRun() {
    if (runEnded_) return;
    for (auto& o : objects_) {
        if (!o->inWorld_) continue;
        for (auto& c : o->components_)
            if (c->awoken_) Guard(c.get(), "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
    }
    TearDown();
    for (auto& h : hooks.runEnded) h();
}

void Engine::TearDown() {
    // Set before unloading, so neither the destructor nor a later EndRun tears down twice.
    runEnded_ = true;
    UnloadScene(*active_);
    UnloadScene(*dontDestroy_);
    UnloadScene(*assets_);
    scaledTimers_.Clear();
    realTimers_.Clear();
}

}  // namespace engine
