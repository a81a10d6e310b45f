#pragma once
// An enemy soldier's behaviour, as far as the damage model reads and writes it:
// what it is fighting, whether it was hurt and by whom, its faction, and its
// links to the other parts of the soldier and to the player. The senses and the
// routines that patrol, chase and shoot are built on these fields with the
// enemy behaviour; until then a soldier stands where it was put.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"

namespace game {

class CharacterDamage;
class PlayerWeapons;

class AI : public engine::Behaviour {
public:
  ENGINE_TYPE(AI);

  bool spawned = false; // made by a spawner, which starts it
  engine::Ref<engine::GameObject> playerObj;
  engine::Ref<engine::Transform> playerTransform;
  engine::Ref<PlayerWeapons> PlayerWeaponsComponent;
  engine::Ref<CharacterDamage> CharacterDamageComponent;
  // The soldier's gun, its spawner and the registry of soldiers, when there are
  // such.
  engine::Ref<engine::Behaviour> NPCAttackComponent;
  engine::Ref<engine::Behaviour> NPCSpawnerComponent;
  engine::Ref<engine::Behaviour> NPCRegistryComponent;
  engine::Ref<AI>
      TargetAIComponent; // the target's AI when it is another soldier
  engine::Ref<engine::NavMeshAgent> agent;
  std::vector<engine::Ref<engine::Collider>>
      colliders; // every collider under the soldier
  engine::Ref<engine::Animator> AnimatorComponent;

  int factionNum = 1;
  bool ignoreFriendlyFire =
      false; // the player's hits don't turn it against the player
  bool playerAttacked = false;
  float attackedTime = -16; // game time of the last hit taken
  bool huntPlayer = false;
  float eyeHeight = 0.4f; // m above its position; also where others aim at it
  engine::Ref<engine::Transform> target;
  float targetEyeHeight = 0; // m above the target's position that is aimed at
  bool playerIsBehind = false;
  bool damaged = false; // the alert fired for this engagement
  engine::Ref<engine::AudioSource> vocalFx;

  void OnEnable() override;
};

} // namespace game
