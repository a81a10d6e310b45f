#include "game/mission/CombatReports.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/common/LevelContext.h"
#include "game/mission/Vonk_GameScript.h"
#include "game/progress/Coins.h"

namespace game {

namespace {

// The one place a kill is counted, in the order the level's controller and the saved counters
// have always seen.
void TallyKill(const Kill&) {
    Vonk_GameScript::enemycounter -= 1;
    coins::CountKill();
    Vonk_GameScript::checkenemydead = 1;
    Vonk_GameScript::Enemydies += 1;
    coins::Pay(coins::kKillReward);
    if (Vonk_GameScript::enemycounter == 0) Vonk_GameScript::EnemyDes = true;
}

void MarkFailed() {
    Vonk_GameScript::FailCaled = true;
}

void TellHealthPicked() {
    if (Vonk_GameScript::instance)
        Vonk_GameScript::instance->healthPick();
    else
        engine::Log("HealthPickup: no mission controller to tell about the pick-up");
}

void TellGrenadeSpent() {
    if (auto* controller = static_cast<Vonk_GameScript*>(
            engine::Engine::Current().FindObjectOfType(engine::TypeOf<Vonk_GameScript>())))
        controller->Grenade_fun();
}

}  // namespace

void ListenToCombat() {
    // The types may be registered more than once in one process (every test does); each report
    // is still heard once.
    static const bool listening = [] {
        LevelContext& level = Level();
        level.kills.SubscribeForGood(TallyKill);
        level.playerDied.SubscribeForGood(MarkFailed);
        level.healthPicked.SubscribeForGood(TellHealthPicked);
        level.grenadeSpent.SubscribeForGood(TellGrenadeSpent);
        return true;
    }();
    (void)listening;
}

}  // namespace game
