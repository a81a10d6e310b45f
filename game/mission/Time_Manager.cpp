/*
 * Runs the countdown that can fail a mission. Start picks the allowance, Update takes each frame's
 * time off it, and the first step below zero is reported to the mission controller; a static latch
 * holds back further reports until a new countdown clears it.
 */
#include "game/mission/Time_Manager.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/mission/Vonk_GameScript.h"
#include "game/progress/Choice.h"

namespace game {

void Time_Manager::Describe(engine::TypeInfo<Time_Manager>& t) {
    t.base<engine::Behaviour>()
        .op("starton_failtime", &Time_Manager::starton_failtime)
        .stat("Instance", &Time_Manager::Instance)
        .stat("isTimeOver", &Time_Manager::isTimeOver);
    ENGINE_DESCRIBE(t, TIMER_FIELDS);
    ENGINE_DESCRIBE(t, TIMER_STATE);
}

void Time_Manager::Awake() { Instance = this; }

void Time_Manager::Start() {
    // LevelIndex 23 gives entry 3. A negative index keeps its sign through %, which is why the
    // check below also tests for less than 0.
    remainder = choice::Vonk_MenuScript::LevelIndex % 10;
    if (remainder >= 0 && remainder < int(timeToCompleteLevels.size()))
        timeToCompleteLevel = float(timeToCompleteLevels[size_t(remainder)]);
    else
        engine::Log("Time_Manager: no entry {} in timeToCompleteLevels", remainder);
    // The flag is static and outlives a scene; left set, it would keep this mission's time-out
    // from being reported.
    isTimeOver = false;
}

void Time_Manager::Update() {
    // The label shows the value from before this frame's step: it runs one frame behind.
    const float t = timeToCompleteLevel;
    // 125.4 gives 5 seconds and 2 minutes, shown as 02:05.
    Seconds = int(std::trunc(t)) % 60;
    Minutes = int(std::trunc(std::fabs(t / 60.0f)));
    if (t >= 0) timeToCompleteLevel = t - engine::Time::deltaTime;
    if (timeToCompleteLevel < 0 && !isTimeOver) {
        if (auto controller = Vonk_GameScript::instance.get())
            controller->OnTimesUp();
        else
            engine::Log("Time_Manager: time is up but there is no mission controller");
        isTimeOver = true;
    }
    if (timecounterText) {
        timecounterText->text =
            Seconds > 9 ? fmt::format("0{}:{}", Minutes, Seconds) : fmt::format("0{}:0{}", Minutes, Seconds);
    }
}

void Time_Manager::starton_failtime() {
    // Neither this nor TimeGiven restores timeScale, which a time-out sets to 0; the countdown
    // moves once something else resumes game time.
    timeToCompleteLevel = 10.0f;
    isTimeOver = false;
    if (auto controller = Vonk_GameScript::instance.get()) controller->TimeGiven();
}

}  // namespace game
