/*
 * Registers the soldier's fields by name with the engine's type description and fills in its links
 * when it is enabled. OnEnable searches only for links that are still empty, so references set
 * beforehand win. The collider list and the time of the last hit are instead reset at each enable.
 */
#include "game/combat/AI.h"

#include "engine/core/Engine.h"
#include "game/combat/CharacterDamage.h"
#include "game/combat/PlayerLinks.h"
#include "game/combat/PlayerWeapons.h"

namespace game {

void AI::Describe(engine::TypeInfo<AI> &t) {
  t.base<engine::Behaviour>()
      .field("spawned", &AI::spawned)
      .field("playerObj", &AI::playerObj)
      .field("playerTransform", &AI::playerTransform)
      .field("PlayerWeaponsComponent", &AI::PlayerWeaponsComponent)
      .field("CharacterDamageComponent", &AI::CharacterDamageComponent)
      .field("NPCAttackComponent", &AI::NPCAttackComponent)
      .field("NPCSpawnerComponent", &AI::NPCSpawnerComponent)
      .field("NPCRegistryComponent", &AI::NPCRegistryComponent)
      .field("TargetAIComponent", &AI::TargetAIComponent)
      .field("agent", &AI::agent)
      .field("colliders", &AI::colliders)
      .field("AnimatorComponent", &AI::AnimatorComponent)
      .field("factionNum", &AI::factionNum)
      .field("ignoreFriendlyFire", &AI::ignoreFriendlyFire)
      .field("playerAttacked", &AI::playerAttacked)
      .field("attackedTime", &AI::attackedTime)
      .field("huntPlayer", &AI::huntPlayer)
      .field("eyeHeight", &AI::eyeHeight)
      .field("target", &AI::target)
      .field("targetEyeHeight", &AI::targetEyeHeight)
      .field("playerIsBehind", &AI::playerIsBehind)
      .field("damaged", &AI::damaged)
      .field("vocalFx", &AI::vocalFx);
}

void AI::OnEnable() {
  if (!playerObj)
    playerObj = PlayerObject();
  // Derived again at each enable so that it matches playerObj, even one that was set beforehand.
  if (playerObj)
    playerTransform = playerObj->transform();
  if (!PlayerWeaponsComponent)
    PlayerWeaponsComponent =
        static_cast<PlayerWeapons *>(engine::Engine::Current().FindObjectOfType(
            engine::TypeOf<PlayerWeapons>(), true));
  if (!CharacterDamageComponent)
    CharacterDamageComponent = GetComponent<CharacterDamage>();
  if (!agent)
    agent = GetComponent<engine::NavMeshAgent>();
  if (!vocalFx)
    vocalFx = GetComponent<engine::AudioSource>();
  // Emptied first, or a second enable would list the same colliders twice.
  colliders.clear();
  for (engine::Collider *c : GetComponentsInChildren<engine::Collider>(true))
    colliders.push_back(c);
  // At game time 0 this puts the last hit 16 in the past; a soldier enabled again forgets the hit
  // it took.
  attackedTime = -16;
}

} // namespace game
