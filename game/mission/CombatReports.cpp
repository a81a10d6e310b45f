#include "game/mission/CombatReports.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/common/LevelContext.h"
#include "game/common/MissionListener.h"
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

class CombatReports final : public MissionListener {
public:
    void PlayerDied() override { Vonk_GameScript::FailCaled = true; }

    void HealthPicked() override {
        if (Vonk_GameScript::instance)
            Vonk_GameScript::instance->healthPick();
        else
            engine::Log("HealthPickup: no mission controller to tell about the pick-up");
    }

    void GrenadeSpent() override {
        if (auto* controller = static_cast<Vonk_GameScript*>(
                engine::Engine::Current().FindObjectOfType(engine::TypeOf<Vonk_GameScript>())))
            controller->Grenade_fun();
    }
};

CombatReports reports;

}  // namespace

void ListenToCombat() {
    Level().Listen(&reports);
    // The types may be registered more than once in one process (every test does); each kill
    // is still counted once.
    static const bool counting = [] {
        Level().kills.SubscribeForGood(TallyKill);
        return true;
    }();
    (void)counting;
}

}  // namespace game
