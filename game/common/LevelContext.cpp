#include "game/common/LevelContext.h"

#include "game/common/MissionListener.h"

namespace game {

namespace {
class Nobody final : public MissionListener {
public:
    void PlayerDied() override {}
    void HealthPicked() override {}
    void GrenadeSpent() override {}
};
Nobody nobody;
}  // namespace

MissionListener& LevelContext::Mission() const {
    return listener_ ? *listener_ : nobody;
}

void LevelContext::Listen(MissionListener* listener) {
    listener_ = listener;
}

LevelContext& Level() {
    static LevelContext level;
    return level;
}

}  // namespace game
