#pragma once
// An enemy soldier's senses, decisions and movement. After a short spawn step it stands guard
// at its post or walks its patrol route; every pass of those loops runs the senses and, once
// there is something to fight, the attack loop, which chases, searches, turns and starts single
// attacks of its gun (NPCAttack). When the attack loop gives up, the post or route goes on.
// Every wait is in game time, so slow motion slows the soldiers too.
//
// The player's side of the kit (following the player, move orders, the talk feature) is here
// as far as its fields and orders go.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "game/common/Layers.h"
#include "game/damage/BodyOwner.h"
#include "game/damage/Hit.h"
#include "game/soldiers/NPCAttack.h"

namespace game {

class CharacterDamage;
class FPSRigidBodyWalker;
class NPCRegistry;
class NPCSpawner;
class PlayerWeapons;
class WaypointGroup;
class WeaponBehavior;

// Links
#define AI_LINKS(X)                                                                               \
    X(bool, spawned, false) /* made by a spawner, which starts it */                              \
    X(engine::Ref<engine::GameObject>, playerObj, {})                                             \
    X(engine::Ref<engine::Transform>, playerTransform, {})                                        \
    X(engine::Ref<engine::GameObject>, NPCMgrObj, {})                                             \
    X(engine::Ref<FPSRigidBodyWalker>, FPSWalker, {})                                             \
    X(engine::Ref<NPCAttack>, NPCAttackComponent, {})                                             \
    X(engine::Ref<PlayerWeapons>, PlayerWeaponsComponent, {})   /* the player's weapon rack */    \
    X(engine::Ref<WeaponBehavior>, WeaponBehaviorComponent, {}) /* the weapon last listened to */ \
    X(engine::Ref<CharacterDamage>, CharacterDamageComponent, {})                                 \
    X(engine::Ref<NPCSpawner>, NPCSpawnerComponent, {})                                           \
    X(engine::Ref<NPCRegistry>, NPCRegistryComponent, {})                                         \
    X(engine::Ref<AI>, TargetAIComponent, {}) /* the target's AI when it is another soldier */    \
    X(engine::Ref<engine::NavMeshAgent>, agent, {})                                               \
    X(std::vector<engine::Ref<engine::Collider>>, colliders,                                      \
      {})                          /* every collider under the soldier */                         \
    X(bool, collisionState, false) /* they were made to ignore the player's capsule */            \
    X(engine::Ref<engine::Animator>, AnimatorComponent, {})                                       \
    X(engine::Ref<engine::Transform>, objectWithAnims, {})

// Movement, the guard post and the patrol route
#define AI_MOVES(X)                                                                             \
    X(float, randomSpawnChance, 1) /* chance that the soldier survives its start */             \
    X(float, runSpeed, 6)          /* m/s */                                                    \
    X(float, walkSpeed, 1)         /* m/s */                                                    \
    X(float, speedAmt, 1)          /* speed of the next move order */                           \
    X(float, lastRunTime, 0)                                                                    \
    X(float, idleYaw, 0)                                                                        \
    X(float, movingYaw, 0) /* degrees: the model's yaw standing and moving */                   \
    X(float, yawAmt, 0)                                                                         \
    X(int, factionNum, 1) /* in a frame, change it through ChangeFaction (see NPCRegistry) */   \
    X(bool, ignoreFriendlyFire, false) /* the player's hits don't turn it against the player */ \
    X(bool, playerAttacked, false)                                                              \
    X(float, attackedTime, -16) /* game time of the last hit taken */                           \
    X(engine::Vector3, upVec, (engine::Vector3{0, 1, 0}))                                       \
    X(bool, huntPlayer, false) /* always goes for the player, wherever he is */                 \
    X(bool, patrolOnce, false) /* walks the route once and stays at its last waypoint */        \
    X(bool, walkOnPatrol, true)                                                                 \
    X(engine::Ref<engine::Transform>, curWayPoint, {})                                          \
    X(engine::Ref<WaypointGroup>, waypointGroup, {})                                            \
    X(int, firstWaypoint, 1)   /* 1-based */                                                    \
    X(bool, standWatch, false) /* stands guard even with a route */                             \
    X(bool, followPlayer, false)                                                                \
    X(bool, orderedMove, false)                                                                 \
    X(bool, animInit, false)                                                                    \
    X(bool, animInitialized, false) /* the pass-length switch */                                \
    X(bool, countBackwards, false)                                                              \
    X(float, pickNextDestDist, 2.5f) /* m: arrival distance at a waypoint or the post */        \
    X(engine::Vector3, startPosition, (engine::Vector3{0, 0, 0})) /* the guard post */          \
    X(float, spawnTime, 0) /* the senses stay off for 1 s after it */

// Voice and footsteps
#define AI_VOICE(X)                                                               \
    X(float, vocalVol, 0.7f)                                                      \
    X(std::vector<engine::Ref<engine::AudioClip>>, tauntSnds, {})                 \
    X(std::vector<engine::Ref<engine::AudioClip>>, alertSnds, {})                 \
    X(bool, cancelAttackTaunt, false) /* firing cuts the voice short */           \
    X(float, lastTauntTime, 0)                                                    \
    X(float, tauntDelay, 2)     /* s between voice lines at least */              \
    X(float, tauntChance, 0.5f) /* per attack pass */                             \
    X(float, tauntVol, 0.7f)                                                      \
    X(float, alertVol, 0.7f)                                                      \
    X(bool, alertTaunt, false) /* the alert line of this engagement was played */ \
    X(engine::Ref<engine::AudioSource>, vocalFx, {})                              \
    X(engine::Ref<engine::AudioSource>, footstepsFx, {})                          \
    X(std::vector<engine::Ref<engine::AudioClip>>, footSteps, {})                 \
    X(float, footStepVol, 0.5f)                                                   \
    X(float, walkStepTime, 1)                                                     \
    X(float, runStepTime, 1)   /* s between footsteps */                          \
    X(float, stepInterval, -1) /* s; -1 while standing */

// Sight, hearing and shooting
#define AI_TUNING(X)                                                                           \
    X(float, shootRange, 15)     /* m: within it the soldier stops and shoots */               \
    X(float, attackRange, 30)    /* m: sight */                                                \
    X(float, listenRange, 30)    /* m: hearing */                                              \
    X(float, shotDuration, 0)    /* s: base of the recovery after a shot */                    \
    X(float, attackRangeAmt, 30) /* sight in force: 6 × attackRange for 6 s after a hit */    \
    X(float, sneakRangeMod,                                                                    \
      0.4f)                 /* on the range a crouching player is picked at (× 0.75 prone) */ \
    X(float, shootAngle, 3) /* degrees off its facing at which it still shoots */              \
    X(float, delayShootTime, 0.35f) /* s of wind-up, added to the recovery too */              \
    X(float, eyeHeight, 0.4f)       /* m above its position; also where others aim at it */

// The target and what the senses found
#define AI_TARGET(X)                                                                  \
    X(engine::Ref<engine::Transform>, target, {})                                     \
    X(bool, targetVisible, false)                                                     \
    X(engine::Vector3, targetPos, (engine::Vector3{0, 0, 0}))                         \
    X(float, attackTime, -16)     /* attacking until then (2 s after each shot) */    \
    X(bool, attackFinished, true) /* no Shoot is running */                           \
    X(bool, turning, false)                                                           \
    X(bool, cancelRotate, false)                                                      \
    X(float, targetDistance, 0)                                                       \
    X(engine::Vector3, targetDirection, (engine::Vector3{0, 0, 0}))                   \
    X(bool, sightBlocked, false)                                                      \
    X(bool, playerIsBehind, false)                                                    \
    X(float, targetEyeHeight, 0) /* m above the target's position that is aimed at */ \
    X(bool, pursueTarget, false) /* the target is the player's lean object */         \
    X(engine::Vector3, lastVisibleTargetPosition, (engine::Vector3{0, 0, 0}))         \
    X(float, timeout, 0) /* a lost target is searched for until then */               \
    X(bool, heardPlayer, false)                                                       \
    X(bool, heardTarget, false)                                                       \
    X(bool, damaged, false) /* the damage alert fired for this engagement */          \
    X(int, searchMask, masks::SoldierSight)

// The talk feature of soldiers on the player's side
#define AI_TALK(X)                                   \
    X(engine::Ref<engine::AudioClip>, stayFx1, {})   \
    X(engine::Ref<engine::AudioClip>, stayFx2, {})   \
    X(engine::Ref<engine::AudioClip>, followFx1, {}) \
    X(engine::Ref<engine::AudioClip>, followFx2, {}) \
    X(engine::Ref<engine::AudioClip>, moveToFx1, {}) \
    X(engine::Ref<engine::AudioClip>, moveToFx2, {}) \
    X(engine::Ref<engine::AudioClip>, jokeFx, {})    \
    X(engine::Ref<engine::AudioClip>, jokeFx2, {})   \
    X(int, jokeActivate, 33)                         \
    X(bool, jokePlaying, false)                      \
    X(int, jokeCount, 0)                             \
    X(float, commandedTime, 0)                       \
    X(float, talkedTime, 0)                          \
    X(bool, leadPlayer, false)                       \
    X(bool, playerFollow, false)                     \
    X(bool, followOnUse, false)                      \
    X(bool, followed, false)

class AI : public BodyOwner {
public:
    ENGINE_TYPE(AI);
    ENGINE_FIELDS(AI_LINKS)
    ENGINE_FIELDS(AI_MOVES)
    ENGINE_FIELDS(AI_VOICE)
    ENGINE_FIELDS(AI_TUNING)
    ENGINE_FIELDS(AI_TARGET)
    ENGINE_FIELDS(AI_TALK)

    engine::RaycastHit attackHit;  // the hit on the target of the last successful sight test

    void OnEnable() override;
    void Start() override;

    // ---- the soldier's side of its body (AIBody.cpp) ----
    // Subscribes to the body's events; the body is CharacterDamageComponent.
    void HearBody();
    void OnHurt(const Hit& hit, float healthRatio);
    void OnKilled();
    void OnDown(bool ragdoll);
    bool Backstabbed() const override;
    CharacterDamage* Body() const override;
    engine::Animator* BodyAnimator() const override;
    const std::vector<engine::Ref<engine::Collider>>& BodyColliders() const override;
    FPSPlayer* RackPlayer() const override;

    // ---- the behaviour routines ----
    engine::Routine SpawnNPC();
    engine::Routine StandWatch();
    engine::Routine Patrol();
    engine::Routine AttackTarget();
    engine::Routine Shoot();
    engine::Routine RotateTowards(engine::Vector3 position, float rotationSpeed, float turnTimer,
                                  bool attacking);
    engine::Routine PlayFootSteps();
    engine::Routine UpdateModelYaw();

    // The senses: sets target, targetVisible, heardPlayer, heardTarget, sightBlocked,
    // playerIsBehind, pursueTarget and timeout.
    void CanSeeTarget();
    // Runs to the current target (`position` is not used: the target's own is).
    void SearchTarget(const engine::Vector3& position);
    void TravelToPoint(const engine::Vector3& position);
    void SetSpeed(float speed);
    engine::Transform* PickNextWaypoint(engine::Transform* currentWaypoint, int curWaypointNumber);

    // Orders of the kit's move triggers, spawners and the player's "Use".
    void GoToPosition(const engine::Vector3& position, bool runToPos);
    void ChangeFaction(int factionChange);
    void CommandNPC();

    // ---- what the target is ----
    bool TargetIsPlayer() const;
    bool TargetIsLeanObject() const;
    bool TargetIsLiveNpc() const;
    // 0.25 × the height of the player's capsule: where soldiers aim at him; 0 without one.
    float PlayerAimHeight() const;

private:
    static constexpr float kPassTime = 0.3f;  // s between two passes of a loop
    static constexpr float kTurnTime = 2;     // s a turn on the spot lasts at most

    void FindPlayer();
    // Sets factionNum and tells the registry, which sorts the soldiers by faction.
    void SetFaction(int faction);
    void AddVoices();
    engine::Vector3 EyePoint() const;
    void SetAnimState(int state);
    void SwitchPassLength();
    engine::WaitSeconds PassWait() const;

    // The head of a guard or patrol pass; true when there is something to fight.
    bool PassSenses();
    void IgnorePlayerCollisions();
    void LookForTarget();
    void MoveToPost();
    void FollowPlayerStep();
    void StopMoving();

    // Hearing and leaning; true when a shot of the player's was heard, which ends the senses'
    // pass.
    bool ListenAndLean();
    bool HeardPlayerShot(float distance);
    void Hear(float aim);
    void Lean(float distance, float aim);
    bool PlayerBehind() const;
    bool SightBlockedBy(const std::vector<engine::RaycastHit>& hits);

    bool EngagementOver() const;
    void EndEngagement();
    void Voice();
    void Say(const std::vector<engine::Ref<engine::AudioClip>>& clips, float volume);
    void GiveUp();
    engine::Vector3 AimPointOfTarget() const;
    void FaceTarget();
    bool Facing(const engine::Vector3& point) const;
};

}  // namespace game
