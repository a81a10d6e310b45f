#pragma once
// The mission's countdown: counts game time down from the mission's allowance, shows minutes
// and seconds, and tells the mission controller once when the time has run out.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/ui/Text.h"

namespace game {

#define TIMER_FIELDS(X)                                      \
    X(engine::Ref<engine::Text>, timecounterText, {})        \
    X(std::vector<int>, timeToCompleteLevels,                \
      {}) /* seconds per mission, by LevelIndex modulo 10 */ \
    X(int, Minutes, 0)                                       \
    X(int, Seconds, 0)

#define TIMER_STATE(X)               \
    X(float, timeToCompleteLevel, 0) \
    X(int, remainder, 0)

class Time_Manager : public engine::Behaviour {
public:
    ENGINE_TYPE(Time_Manager);

    ENGINE_FIELDS(TIMER_FIELDS)

    static inline engine::Ref<Time_Manager> Instance;
    static inline bool isTimeOver = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    // A fresh 10 s countdown, so a second time-out is reported again.
    void starton_failtime();

private:
    ENGINE_FIELDS(TIMER_STATE)
};

}  // namespace game
