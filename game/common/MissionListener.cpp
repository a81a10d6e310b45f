/*
 * Keeps the current mission listener in a pointer that starts at one that does nothing.
 */
#include "game/common/MissionListener.h"

namespace game {

namespace {
class Nobody final : public MissionListener {
public:
    void EnemyKilled() override {}
    void PlayerDied() override {}
    void HealthPicked() override {}
    void GrenadeSpent() override {}
};

Nobody nobody;
MissionListener* listening = &nobody;
}  // namespace

MissionListener& Mission() { return *listening; }

// Null is swapped for `nobody`, so Mission() can dereference unchecked.
void SetMissionListener(MissionListener* listener) { listening = listener ? listener : &nobody; }

}  // namespace game
