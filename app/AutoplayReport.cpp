/*
 * Watches the mission's shared counters and panels once a frame and prints a line for each change.
 * The first Observe with a mission present records the starting kills, cash and unlocked level,
 * and later lines are worked out against those. Once a result panel shows, the outcome is fixed
 * and Observe does nothing more, so a new mission needs a new report.
 */
#include "app/AutoplayReport.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/store/Prefs.h"
#include "game/mission/Time_Manager.h"
#include "game/mission/Vonk_GameScript.h"
#include "game/progress/Choice.h"
#include "game/progress/Keys.h"
#include "game/weapons/WeaponBehavior.h"

namespace app {

using engine::Prefs;
using game::Vonk_GameScript;
using game::choice::Vonk_MenuScript;

namespace {
// Rounds down and stops at zero: 75.9 gives "01:15" and -3 gives "00:00".
std::string Clock(float seconds) {
    const int s = std::max(0, int(std::floor(seconds)));
    return fmt::format("{:02}:{:02}", s / 60, s % 60);
}
bool Shown(const engine::Ref<engine::GameObject>& go) {
    return go && go->activeInHierarchy();
}
// Unlocked progress is kept under a separate key for Env 1, so the start and end readings must
// both go through here.
const char* UnlockKey() {
    return Vonk_MenuScript::Env == 1 ? game::keys::Unlocked1 : game::keys::Unlocked;
}
}  // namespace

float AutoplayReport::TimeLeft() {
    float left = 0;
    engine::ReadField(game::Time_Manager::Instance.get(), "timeToCompleteLevel", left);
    return left;
}

AutoplayReport::AutoplayReport(std::function<void(const std::string&)> print)
    : print_(std::move(print)) {}

std::string AutoplayReport::Stamp() const {
    return Clock(engine::Time::timeSinceLevelLoad);
}

void AutoplayReport::Say(const std::string& line) {
    print_(fmt::format("[{}] {}", Stamp(), line));
}

void AutoplayReport::Begin() {
    begun_ = true;
    kills_ = Vonk_GameScript::Enemydies;
    // The counter holds those still to kill, so earlier kills are added: 8 left and 2 dead make a
    // target of 10.
    target_ = Vonk_GameScript::enemycounter + kills_;
    startCash_ = Prefs::GetInt(game::keys::cash);
    startUnlocked_ = Prefs::GetInt(UnlockKey());
    const game::WeaponBehavior* gun = game::WeaponBehavior::Instanc.get();
    print_(fmt::format("Mission {} in the {}: {} soldiers to kill in {}, with the {}. Cash {}.",
                       Vonk_MenuScript::LevelIndex + 1,
                       Vonk_MenuScript::Env == 1 ? "snow" : "desert", Vonk_GameScript::enemycounter,
                       Clock(TimeLeft()), gun ? gun->gameObject()->name : std::string("bare hands"),
                       startCash_));
}

void AutoplayReport::Observe() {
    Vonk_GameScript* mission = Vonk_GameScript::instance.get();
    if (!mission || outcome_ != Outcome::Running) return;
    if (!begun_) Begin();
    // Catches up one by one, so two kills in one frame give two lines, both with the cash as it
    // stands now.
    while (kills_ < Vonk_GameScript::Enemydies) {
        ++kills_;
        Say(fmt::format("kill {}/{}: +100 coins, cash {}", kills_, target_,
                        Prefs::GetInt(game::keys::cash)));
    }
    if (Shown(mission->CompletePanel)) End(true);
    if (Shown(mission->FailPanel)) End(false);
}

void AutoplayReport::End(bool won) {
    outcome_ = won ? Outcome::Won : Outcome::Failed;
    const int cash = Prefs::GetInt(game::keys::cash);
    if (!won) {
        Say(fmt::format("MISSION FAILED: {}. Cash {} ({:+}).",
                        Vonk_GameScript::FailCaled ? "the player was killed" : "the time ran out",
                        cash, cash - startCash_));
        return;
    }
    // Only a rise since Begin is told, so replaying an old mission announces nothing. The stored
    // value counts from 0: a 3 reads as mission 4.
    const int unlocked = Prefs::GetInt(UnlockKey());
    Say(fmt::format("MISSION COMPLETE with {} left. Cash {} ({:+}).{}", Clock(TimeLeft()), cash,
                    cash - startCash_,
                    unlocked > startUnlocked_ ? fmt::format(" Mission {} is open.", unlocked + 1)
                                              : std::string()));
}

}  // namespace app
