// Registers the game's types by name, so content files and scenarios find them.
#include "game/GameTypes.h"

#include "engine/render/MaterialLibrary.h"
#include "game/ads/AdsManager.h"
#include "game/ads/PanelAds.h"
#include "game/damage/CharacterDamage.h"
#include "game/damage/ExplosiveObject.h"
#include "game/damage/LocationDamage.h"
#include "game/damage/RemoveBody.h"
#include "game/menus/Async_Loading.h"
#include "game/menus/ControlsPage.h"
#include "game/menus/GameLinks.h"
#include "game/menus/GunSelection.h"
#include "game/menus/GunsSelection.h"
#include "game/menus/LevelSelection.h"
#include "game/menus/MMainMenu.h"
#include "game/menus/MenuClips.h"
#include "game/menus/Profile_Selection.h"
#include "game/menus/SceneLink.h"
#include "game/menus/SettingScript.h"
#include "game/menus/SettingsPanel.h"
#include "game/menus/ShareApp.h"
#include "game/menus/Splash.h"
#include "game/menus/StatementScript.h"
#include "game/menus/TouchLayoutPage.h"
#include "game/menus/TriggerPanel.h"
#include "game/menus/Vonk_MenuScript.h"
#include "game/menus/Weapon_Selection.h"
#include "game/menus/prefsenabled.h"
#include "game/menus/rankHandling.h"
#include "game/mission/CombatReports.h"
#include "game/mission/CutSceneFlyover.h"
#include "game/mission/CutScene_Manager.h"
#include "game/mission/EnemyRespawn.h"
#include "game/mission/Enviornment_Change.h"
#include "game/mission/ExtraTimeOffer.h"
#include "game/mission/CompassStrip.h"
#include "game/mission/HitFeedback.h"
#include "game/mission/MissionClips.h"
#include "game/mission/MissionMap.h"
#include "game/mission/ObjectiveHold.h"
#include "game/mission/Props.h"
#include "game/mission/Time_Manager.h"
#include "game/mission/Vonk_GameScript.h"
#include "game/pickups/HealthPickup.h"
#include "game/pickups/WeaponPickup.h"
#include "game/pickups/pickupGun.h"
#include "game/player/BindingPrompt.h"
#include "game/player/ControlsLayout.h"
#include "game/player/CursorKeeper.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/player/InputControl.h"
#include "game/player/PlayerClips.h"
#include "game/player/SmoothMouseLook.h"
#include "game/pool/MirelObjectPool.h"
#include "game/pool/PooledObject.h"
#include "game/progress/Choice.h"
#include "game/settings/Captions.h"
#include "game/settings/CrosshairStyle.h"
#include "game/settings/SettingRow.h"
#include "game/settings/SettingsPage.h"
#include "game/settings/SettingsSection.h"
#include "game/soldiers/AI.h"
#include "game/soldiers/NPCAttack.h"
#include "game/soldiers/NPCRegistry.h"
#include "game/soldiers/NPCSpawner.h"
#include "game/soldiers/SoldierClips.h"
#include "game/soldiers/SoldierTuning.h"
#include "game/soldiers/WaveManager.h"
#include "game/soldiers/WaypointGroup.h"
#include "game/weapons/AimView.h"
#include "game/weapons/AutoEnemy_Shoot.h"
#include "game/weapons/GrenadeObject.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/ReloadBar.h"
#include "game/weapons/Sights.h"
#include "game/weapons/WeaponBehavior.h"
#include "game/weapons/WeaponCheck.h"
#include "game/weapons/WeaponClips.h"
#include "game/weapons/WeaponEffects.h"
#include "game/weapons/WeaponPanelView.h"

namespace game {

// Calls TypeOf once for each game type and drops the results, since the calls are made for their
// effect. A new component that content or scenarios should name needs a line here as well as its
// include above. The engine's own UI components are not in this list; engine::RegisterUiTypes
// handles those.
void RegisterGameTypes() {
    using engine::TypeOf;
    // The one step here that is not a TypeOf call; it runs wherever the game's types are
    // registered, with no separate call for the caller to remember.
    ListenToCombat();
    // The menu controller and the gun carousel describe the choice statics they inherit, so
    // they stand for them by name in content and scenarios.
    TypeOf<Vonk_MenuScript>();
    TypeOf<Weapon_Selection>();
    // GunsSelection and GunSelection are two types with two headers, and Weapon_Selection is a
    // third. The names differ by little, so none of these lines is a duplicate to be removed.
    TypeOf<GunsSelection>();
    TypeOf<GunSelection>();
    TypeOf<Profile_Selection>();
    TypeOf<rankHandling>();
    TypeOf<MMainMenu>();
    TypeOf<LevelSelection>();
    TypeOf<SettingsPanel>();
    TypeOf<ControlsPage>();
    TypeOf<TouchLayoutPage>();
    TypeOf<SettingScript>();
    // SettingsPage, SettingsSection and SettingRow come from the settings folder, while
    // SettingsPanel and SettingScript above come from the menus folder. Check which one is meant
    // before changing a line.
    TypeOf<SettingsPage>();
    TypeOf<SettingsSection>();
    TypeOf<SettingRow>();
    TypeOf<CrosshairStyle>();
    TypeOf<Captions>();
    TypeOf<prefsenabled>();
    TypeOf<TriggerPanel>();
    TypeOf<Vonk_GameScript>();
    TypeOf<Time_Manager>();
    TypeOf<Enviornment_Change>();
    TypeOf<EnemyRespawn>();
    // SpawnNewEnemy has no include named after it; its declaration arrives through another header
    // in the list above.
    TypeOf<SpawnNewEnemy>();
    TypeOf<CutScene_Manager>();
    TypeOf<CutSceneFlyover>();
    TypeOf<ObjectiveHold>();
    TypeOf<CompassStrip>();
    TypeOf<HitFeedback>();
    TypeOf<HealthHide>();
    TypeOf<pickupGun>();
    // From here to dontdestroy1 the types also have no include of their own name. An include that
    // looks unused may be the one that declares them, so removing it can break this list. The
    // pairs ending in 1 are types of their own, each needing its line.
    TypeOf<fill>();
    TypeOf<fill1>();
    TypeOf<demo>();
    TypeOf<Gun_Rotate>();
    TypeOf<dontdestroy>();
    TypeOf<dontdestroy1>();
    TypeOf<SceneLink>();
    TypeOf<InputControl>();
    TypeOf<ControlsLayout>();
    TypeOf<BindingPrompt>();
    TypeOf<FPSPlayer>();
    // This registers the component type. The "HealthPickup" template that the map fuzz target asks
    // for is a separate thing, fetched through engine::content::Template.
    TypeOf<HealthPickup>();
    TypeOf<FPSRigidBodyWalker>();
    TypeOf<SmoothMouseLook>();
    TypeOf<CursorKeeper>();
    // Damage, weapons, explosions and automatic fire.
    TypeOf<CharacterDamage>();
    TypeOf<LocationDamage>();
    TypeOf<RemoveBody>();
    // Another type without an include of its own name, next to MirelObjectPool, which has one.
    TypeOf<MultiDimensionalPool>();
    TypeOf<MirelObjectPool>();
    TypeOf<PooledObject>();
    TypeOf<ExplosiveObject>();
    TypeOf<GrenadeObject>();
    // Not the same type as pickupGun above, though both come from the pickups folder.
    TypeOf<WeaponPickup>();
    TypeOf<WeaponEffects>();
    TypeOf<WeaponBehavior>();
    TypeOf<PlayerWeapons>();
    TypeOf<WeaponCheck>();
    TypeOf<AutoEnemy_Shoot>();
    TypeOf<Sights>();
    TypeOf<AimView>();
    TypeOf<WeaponPanelView>();
    TypeOf<ReloadBar>();
    // Enemy soldiers: behaviour, gun, registry, routes.
    TypeOf<AI>();
    TypeOf<NPCAttack>();
    TypeOf<NPCRegistry>();
    TypeOf<WaypointGroup>();
    TypeOf<NPCSpawner>();
    TypeOf<WaveManager>();
    TypeOf<SoldierTuning>();
    // Splash, loading, sharing and links; the ads manager and the panels that carry ads.
    TypeOf<GameLinks>();
    TypeOf<Splash>();
    TypeOf<Async_Loading>();
    TypeOf<StatementScript>();
    TypeOf<ShareApp>();
    TypeOf<AdsManager>();
    // loadingad, panelad and splashad have no includes named after them either.
    TypeOf<loadingad>();
    TypeOf<panelad>();
    TypeOf<splashad>();
    // Listed with the ads, though its header is in the mission folder.
    TypeOf<ExtraTimeOffer>();
}

// Nothing here stops a second call from doing all the work again, so calling it once is up to the
// caller; the fuzz world does so with a static that lasts for the process.
int RegisterGameContent(const std::filesystem::path& contentDir) {
    // The returned count is this call's alone. If it gives 2, the function returns 2: the
    // registrations below still run and add nothing to it, so a caller can't learn from the result
    // how they went.
    int problems = engine::LoadMaterials(contentDir / "materials.json");
    RegisterMissionMapGenerator(contentDir);
    // The five clip registrations take no path, unlike the two steps above, so a new one that
    // needs files has to be passed contentDir explicitly.
    RegisterPlayerClips();
    RegisterWeaponClips();
    RegisterSoldierClips();
    RegisterMissionClips();
    RegisterMenuClips();
    return problems;
}

}  // namespace game
