// Registers the game's types by name, so content files and scenarios find them.
#include "game/GameTypes.h"

#include "engine/render/MaterialLibrary.h"
#include "game/combat/AI.h"
#include "game/combat/AutoEnemy_Shoot.h"
#include "game/combat/CharacterDamage.h"
#include "game/combat/ExplosiveObject.h"
#include "game/combat/FPSPlayer.h"
#include "game/combat/FPSRigidBodyWalker.h"
#include "game/combat/GrenadeObject.h"
#include "game/combat/HealthPickup.h"
#include "game/combat/InputControl.h"
#include "game/combat/LocationDamage.h"
#include "game/combat/MirelObjectPool.h"
#include "game/combat/NPCAttack.h"
#include "game/combat/NPCRegistry.h"
#include "game/combat/NPCSpawner.h"
#include "game/combat/PlayerClips.h"
#include "game/combat/PlayerWeapons.h"
#include "game/combat/PooledObject.h"
#include "game/combat/RemoveBody.h"
#include "game/combat/SmoothMouseLook.h"
#include "game/combat/SoldierClips.h"
#include "game/combat/SoldierTuning.h"
#include "game/combat/WaypointGroup.h"
#include "game/combat/WeaponBehavior.h"
#include "game/combat/WeaponCheck.h"
#include "game/combat/WeaponClips.h"
#include "game/combat/WeaponEffects.h"
#include "game/combat/WeaponPickup.h"
#include "game/menus/SceneLink.h"
#include "game/mission/CutScene_Manager.h"
#include "game/mission/EnemyRespawn.h"
#include "game/mission/Enviornment_Change.h"
#include "game/mission/MissionMap.h"
#include "game/mission/Props.h"
#include "game/mission/Time_Manager.h"
#include "game/mission/Vonk_GameScript.h"
#include "game/progress/Choice.h"

namespace game {

void RegisterGameTypes() {
    using engine::TypeOf;
    TypeOf<choice::Vonk_MenuScript>();
    TypeOf<choice::Weapon_Selection>();
    TypeOf<Vonk_GameScript>();
    TypeOf<Time_Manager>();
    TypeOf<Enviornment_Change>();
    TypeOf<EnemyRespawn>();
    TypeOf<SpawnNewEnemy>();
    TypeOf<CutScene_Manager>();
    TypeOf<HealthHide>();
    TypeOf<pickupGun>();
    TypeOf<fill>();
    TypeOf<fill1>();
    TypeOf<demo>();
    TypeOf<Gun_Rotate>();
    TypeOf<dontdestroy>();
    TypeOf<dontdestroy1>();
    TypeOf<SceneLink>();
    TypeOf<InputControl>();
    TypeOf<FPSPlayer>();
    TypeOf<HealthPickup>();
    TypeOf<FPSRigidBodyWalker>();
    TypeOf<SmoothMouseLook>();
    // Damage, weapons, explosions and automatic fire.
    TypeOf<CharacterDamage>();
    TypeOf<LocationDamage>();
    TypeOf<RemoveBody>();
    TypeOf<MultiDimensionalPool>();
    TypeOf<MirelObjectPool>();
    TypeOf<PooledObject>();
    TypeOf<ExplosiveObject>();
    TypeOf<GrenadeObject>();
    TypeOf<WeaponPickup>();
    TypeOf<WeaponEffects>();
    TypeOf<WeaponBehavior>();
    TypeOf<PlayerWeapons>();
    TypeOf<WeaponCheck>();
    TypeOf<AutoEnemy_Shoot>();
    // Enemy soldiers: behaviour, gun, registry, routes.
    TypeOf<AI>();
    TypeOf<NPCAttack>();
    TypeOf<NPCRegistry>();
    TypeOf<WaypointGroup>();
    TypeOf<NPCSpawner>();
    TypeOf<SoldierTuning>();
}

int RegisterGameContent(const std::filesystem::path& contentDir) {
    int problems = engine::LoadMaterials(contentDir / "materials.json");
    RegisterMissionMapGenerator(contentDir);
    RegisterPlayerClips();
    RegisterWeaponClips();
    RegisterSoldierClips();
    return problems;
}

}  // namespace game
