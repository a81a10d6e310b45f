#pragma once
// What the combat code of the level in play shares: the player, the weapon rack and the gun in
// the player's hands, the object pool, and the reports that go up to the mission. Each of the
// level's parts enters as it wakes and reads as null once its scene is gone, so the menu scene,
// and a rig that builds only part of a level, find just what is there. The statics that the
// game's rules name (FPSPlayer::Instan, WeaponBehavior::Instanc, MirelObjectPool::instance) are
// set at the same moments; combat code asks here.
#include <optional>

#include "engine/core/Object.h"
#include "game/common/Event.h"

namespace game {

class FPSPlayer;
class MirelObjectPool;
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

    // What combat reports up to the mission, raised here since those who report come and go.
    // The mission's rules hear each first (they subscribe for good when the game's types are
    // registered); until then nobody does. The player hears the kills too, from its Start.
    Event<const Kill&> kills;  // by every body, once its own soldier has heard it
    Event<> playerDied;
    Event<> healthPicked;
    Event<> grenadeSpent;  // the grenade whose count the mission controller keeps
};

LevelContext& Level();

}  // namespace game
