/*
 * Finds the player through the level context first and falls back to a search by tag, then derives
 * the body capsule and its height from that object.
 */
#include "game/player/PlayerLinks.h"

#include "game/common/Layers.h"
#include "game/common/LevelContext.h"
#include "game/player/FPSPlayer.h"

namespace game {

engine::GameObject* PlayerObject() {
    if (FPSPlayer* player = Level().player.get()) return player->gameObject();
    return engine::GameObject::FindWithTag(tags::Player);
}

engine::CapsuleCollider* PlayerCapsule() {
    engine::GameObject* player = PlayerObject();
    return player ? player->GetComponent<engine::CapsuleCollider>() : nullptr;
}

float PlayerCapsuleHeight() {
    engine::CapsuleCollider* capsule = PlayerCapsule();
    if (!capsule) return 0;
    const engine::Vector3 scale = capsule->transform()->lossyScale();
    // The capsule's direction picks the axis it stands along. A mirrored scale is negative, hence
    // the absolute value: height 2 at scale -1.5 gives 3.
    const float axis = capsule->direction == 0   ? scale.x
                       : capsule->direction == 2 ? scale.z
                                                 : scale.y;
    return capsule->height * std::fabs(axis);
}

}  // namespace game
