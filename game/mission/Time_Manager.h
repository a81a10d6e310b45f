#pragma once
// The mission's countdown: counts game time down from the mission's allowance, shows minutes
// and seconds, and tells the mission controller once when the time has run out.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace game {

class Time_Manager : public engine::Behaviour {
public:
    ENGINE_TYPE(Time_Manager);

    engine::Ref<engine::Text> timecounterText;
    std::vector<int> timeToCompleteLevels;  // seconds per mission, by LevelIndex modulo 10
    int Minutes = 0;
    int Seconds = 0;

    static inline engine::Ref<Time_Manager> Instance;
    static inline bool isTimeOver = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    // A fresh 10 s countdown, so a second time-out is reported again.
    void starton_failtime();

private:
    float timeToCompleteLevel = 0;
    int remainder = 0;
};

}  // namespace game
