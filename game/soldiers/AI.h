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
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "game/common/Layers.h"
#include "game/damage/BodyOwner.h"
#include "game/soldiers/NPCAttack.h"

namespace game {

class CharacterDamage;
class FPSRigidBodyWalker;
class NPCRegistry;
class NPCSpawner;
class PlayerWeapons;
class WaypointGroup;
class WeaponBehavior;

class AI : public BodyOwner {
public:
    ENGINE_TYPE(AI);

    // ---- links ----
    bool spawned = false;  // made by a spawner, which starts it
    engine::Ref<engine::GameObject> playerObj;
    engine::Ref<engine::Transform> playerTransform;
    engine::Ref<engine::GameObject> NPCMgrObj;
    engine::Ref<FPSRigidBodyWalker> FPSWalker;
    engine::Ref<NPCAttack> NPCAttackComponent;
    engine::Ref<PlayerWeapons> PlayerWeaponsComponent;    // the player's weapon rack
    engine::Ref<WeaponBehavior> WeaponBehaviorComponent;  // the weapon last listened to
    engine::Ref<CharacterDamage> CharacterDamageComponent;
    engine::Ref<NPCSpawner> NPCSpawnerComponent;
    engine::Ref<NPCRegistry> NPCRegistryComponent;
    engine::Ref<AI> TargetAIComponent;  // the target's AI when it is another soldier
    engine::Ref<engine::NavMeshAgent> agent;
    std::vector<engine::Ref<engine::Collider>> colliders;  // every collider under the soldier
    bool collisionState = false;  // they were made to ignore the player's capsule
    engine::Ref<engine::Animator> AnimatorComponent;
    engine::Ref<engine::Transform> objectWithAnims;

    // ---- settings and state, in the order designers know them ----
    float randomSpawnChance = 1;  // chance that the soldier survives its start
    float runSpeed = 6;           // m/s
    float walkSpeed = 1;          // m/s
    float speedAmt = 1;           // speed of the next move order
    float lastRunTime = 0;
    float idleYaw = 0, movingYaw = 0;  // degrees: the model's yaw standing and moving
    float yawAmt = 0;
    int factionNum = 1;
    bool ignoreFriendlyFire = false;  // the player's hits don't turn it against the player
    bool playerAttacked = false;
    float attackedTime = -16;  // game time of the last hit taken
    engine::Vector3 upVec{0, 1, 0};
    bool huntPlayer = false;  // always goes for the player, wherever he is
    bool patrolOnce = false;  // walks the route once and stays at its last waypoint
    bool walkOnPatrol = true;
    engine::Ref<engine::Transform> curWayPoint;
    engine::Ref<WaypointGroup> waypointGroup;
    int firstWaypoint = 1;    // 1-based
    bool standWatch = false;  // stands guard even with a route
    bool followPlayer = false, orderedMove = false;
    bool animInit = false, animInitialized = false;  // the pass-length switch
    bool countBackwards = false;
    float pickNextDestDist = 2.5f;           // m: arrival distance at a waypoint or the post
    engine::Vector3 startPosition{0, 0, 0};  // the guard post
    float spawnTime = 0;                     // the senses stay off for 1 s after it

    float vocalVol = 0.7f;
    std::vector<engine::Ref<engine::AudioClip>> tauntSnds, alertSnds;
    bool cancelAttackTaunt = false;  // firing cuts the voice short
    float lastTauntTime = 0;
    float tauntDelay = 2;      // s between voice lines at least
    float tauntChance = 0.5f;  // per attack pass
    float tauntVol = 0.7f, alertVol = 0.7f;
    bool alertTaunt = false;  // the alert line of this engagement was played
    engine::Ref<engine::AudioSource> vocalFx, footstepsFx;
    std::vector<engine::Ref<engine::AudioClip>> footSteps;
    float footStepVol = 0.5f;
    float walkStepTime = 1, runStepTime = 1;  // s between footsteps
    float stepInterval = -1;                  // s; -1 while standing

    float shootRange = 15;         // m: within it the soldier stops and shoots
    float attackRange = 30;        // m: sight
    float listenRange = 30;        // m: hearing
    float shotDuration = 0;        // s: base of the recovery after a shot
    float attackRangeAmt = 30;     // sight in force: 6 × attackRange for 6 s after a hit
    float sneakRangeMod = 0.4f;    // on the range a crouching player is picked at (× 0.75 prone)
    float shootAngle = 3;          // degrees off its facing at which it still shoots
    float delayShootTime = 0.35f;  // s of wind-up, added to the recovery too
    float eyeHeight = 0.4f;        // m above its position; also where others aim at it

    engine::Ref<engine::Transform> target;
    bool targetVisible = false;
    engine::Vector3 targetPos{0, 0, 0};
    float attackTime = -16;      // attacking until then (2 s after each shot)
    bool attackFinished = true;  // no Shoot is running
    bool turning = false;
    bool cancelRotate = false;
    float targetDistance = 0;
    engine::Vector3 targetDirection{0, 0, 0};
    bool sightBlocked = false;
    bool playerIsBehind = false;
    float targetEyeHeight = 0;  // m above the target's position that is aimed at
    bool pursueTarget = false;  // the target is the player's lean object
    engine::Vector3 lastVisibleTargetPosition{0, 0, 0};
    float timeout = 0;  // a lost target is searched for until then
    bool heardPlayer = false;
    bool heardTarget = false;
    bool damaged = false;  // the damage alert fired for this engagement
    int searchMask = masks::SoldierSight;
    engine::RaycastHit attackHit;  // the hit on the target of the last successful sight test

    // ---- the talk feature of soldiers on the player's side ----
    engine::Ref<engine::AudioClip> stayFx1, stayFx2, followFx1, followFx2, moveToFx1, moveToFx2;
    engine::Ref<engine::AudioClip> jokeFx, jokeFx2;
    int jokeActivate = 33;
    bool jokePlaying = false;
    int jokeCount = 0;
    float commandedTime = 0, talkedTime = 0;
    bool leadPlayer = false, playerFollow = false, followOnUse = false, followed = false;

    void OnEnable() override;
    void Start() override;

    // ---- the soldier's side of its body (AIBody.cpp) ----
    void OnHurt(engine::Transform* attacker, bool isPlayer, bool isExplosion,
                float healthRatio) override;
    bool Backstabbed() const override;
    void OnKilled() override;
    void OnDown(bool ragdoll) override;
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
