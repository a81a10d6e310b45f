#pragma once
// What the combat code of the level in play shares: the player, the weapon rack and the gun in
// the player's hands, the object pool, every body's kill, and the mission that hears what else
// combat reports. Each of the level's parts enters as it wakes and reads as null once its scene
// is gone, so the menu scene, and a rig that builds only part of a level, find just what is
// there. The statics that the game's rules name (FPSPlayer::Instan, WeaponBehavior::Instanc,
// MirelObjectPool::instance) are set at the same moments; combat code asks here.
#include <optional>

#include "engine/core/Object.h"
#include "game/common/Event.h"

namespace game {

class FPSPlayer;
class MirelObjectPool;
class MissionListener;
class PlayerWeapons;
class WeaponBehavior;

// A soldier's death as the level hears it, once the body's own soldier has heard it.
struct Kill {
    // Game seconds of slow motion the kill asks of the player: only the player's kills may
    // ask, by the body's chance.
    std::optional<float> slowMotion;
};

class LevelContext {
public:
    engine::Ref<FPSPlayer> player;      // from its Start
    engine::Ref<PlayerWeapons> rack;    // from its Start
    engine::Ref<WeaponBehavior> held;   // the rack's slot in the player's hands, at every switch
    engine::Ref<MirelObjectPool> pool;  // from its Awake

    // Every body raises its kill here, since bodies come and go: the mission's rules count it
    // first (they subscribe for good), then the player hears it.
    Event<const Kill&> kills;

    // The mission's listener, or one that hears nothing; never null. Handed in when the game's
    // types are registered, since it lives as long as the program.
    MissionListener& Mission() const;
    void Listen(MissionListener* listener);

private:
    MissionListener* listener_ = nullptr;
};

LevelContext& Level();

}  // namespace game
