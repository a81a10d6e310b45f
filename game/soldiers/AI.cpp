// The soldier's life outside a fight: description, enabling, registration, the spawn step,
// footsteps and model yaw, and the orders of the kit. The guard and patrol loops are in
// AIPatrol.cpp, the senses in AISenses.cpp, the attack loop in AIAttack.cpp.
#include "game/soldiers/AI.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/damage/CharacterDamage.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/player/PlayerLinks.h"
#include "game/soldiers/NPCRegistry.h"
#include "game/soldiers/NPCSpawner.h"
#include "game/soldiers/SoldierTuning.h"
#include "game/soldiers/WaypointGroup.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"

namespace game {

using engine::Time;
using engine::Vector3;

namespace {
constexpr const char* kNoNavmesh =
    "<color=red>NPC can't find Navmesh:</color> Please bake Navmesh for this scene or reposition "
    "NPC closer to navmesh.";
constexpr float kSpawnDelay = 0.1f;       // s before the spawn step looks for the mesh
constexpr float kSpawnAcceleration = 60;  // m/s²: soldiers start and stop at once
constexpr float kHuntRange = 2048;        // m: a hunter's sight range
constexpr float kYawSpeed = 180;          // degrees/s of the model's turn
constexpr float kVoiceDistance = 10;      // m: voices and footsteps fade out by then
constexpr float kCommandTurnSpeed = 10;
}  // namespace

// The field lists are the same macros that declare the members in the class, so a field added to a
// list is both declared and described.
void AI::Describe(engine::TypeInfo<AI>& t) {
    t.base<BodyOwner>()
        .op("ChangeFaction", &AI::ChangeFaction)
        .op("CommandNPC", &AI::CommandNPC)
        .op("CanSeeTarget", &AI::CanSeeTarget)
        .op("SetSpeed", &AI::SetSpeed);
    ENGINE_DESCRIBE(t, AI_LINKS);
    ENGINE_DESCRIBE(t, AI_MOVES);
    ENGINE_DESCRIBE(t, AI_VOICE);
    ENGINE_DESCRIBE(t, AI_TUNING);
    ENGINE_DESCRIBE(t, AI_TARGET);
    ENGINE_DESCRIBE(t, AI_TALK);
}

// Runs at every switch-on, so it resets the state of the last life and looks the links up again.
// The guard post becomes wherever the soldier stands now, which drops a post set by an earlier
// GoToPosition.
void AI::OnEnable() {
    upVec = engine::Vec3::up;
    startPosition = transform()->position();
    timeout = 0;
    attackedTime = -16;
    collisionState = false;
    // Routines stopped by a switch-off (death, deactivation) cannot clear their own flags, and
    // a flag left set would keep every later move order or turn out.
    attackFinished = true;
    turning = false;
    cancelRotate = false;
    AddVoices();
    searchMask = masks::SoldierSight;
    if (!objectWithAnims) objectWithAnims = transform();
    AnimatorComponent = objectWithAnims->GetComponent<engine::Animator>();
    if (!AnimatorComponent)
        AnimatorComponent = objectWithAnims->GetComponentInChildren<engine::Animator>(true);
    FindPlayer();
    NPCAttackComponent = GetComponent<NPCAttack>();
    CharacterDamageComponent = GetComponent<CharacterDamage>();
    HearBody();
    if (!agent) agent = GetComponent<engine::NavMeshAgent>();
    // Emptied first, or each switch-on would list the same colliders again.
    colliders.clear();
    for (engine::Collider* c : GetComponentsInChildren<engine::Collider>(true))
        colliders.emplace_back(c);
    attackRangeAmt = attackRange;
    SetAnimState(0);
    // A spawner starts its own soldiers, so only those placed otherwise start the spawn step here.
    if (spawned) return;
    StopAllRoutines();
    StartRoutine(SpawnNPC(), "SpawnNPC");
}

void AI::Start() {
    NPCMgrObj = engine::GameObject::Find(kNPCManager);
    NPCRegistryComponent = NPCMgrObj ? NPCMgrObj->GetComponent<NPCRegistry>() : nullptr;
    if (NPCRegistryComponent) {
        NPCRegistryComponent->RegisterNPC(this);
        if (auto* tuning = NPCMgrObj->GetComponent<SoldierTuning>()) tuning->Apply(*this);
    } else {
        engine::Log(
            "AI on '{}': no \"{}\" with an NPCRegistry in the scene; the soldier picks no "
            "targets of its own",
            gameObject()->name, kNPCManager);
    }
    FindPlayer();
    if (!agent) agent = GetComponent<engine::NavMeshAgent>();
    // A roll above the chance removes the soldier: at 0.25, a roll of 0.6 destroys it and one of
    // 0.1 keeps it.
    if (engine::Random::value() > randomSpawnChance) {
        // Off the list before it goes, so that nobody is left aiming at it.
        if (NPCRegistryComponent) NPCRegistryComponent->UnregisterNPC(this);
        Destroy(gameObject());
    }
}

// Can be called again at any time: it looks up only the links still empty, and without a player it
// leaves them for a later call. OnEnable and Start both use it, so a player missing at the first
// may be found at the second.
void AI::FindPlayer() {
    if (!playerObj) playerObj = PlayerObject();
    if (!playerObj) return;
    playerTransform = playerObj->transform();
    if (!FPSWalker) FPSWalker = playerObj->GetComponent<FPSRigidBodyWalker>();
    if (PlayerWeaponsComponent) return;
    PlayerWeaponsComponent = playerObj->GetComponentInChildren<PlayerWeapons>(true);
}

void AI::AddVoices() {
    auto make = [this](float volume) {
        auto* source = gameObject()->AddComponent<engine::AudioSource>();
        source->volume = volume;
        source->spatialBlend = 1;
        source->pitch = 1;
        source->maxDistance = kVoiceDistance;
        source->playOnAwake = false;
        return source;
    };
    // Once per soldier: enabling it again must not pile up sources.
    if (!footstepsFx) footstepsFx = make(footStepVol);
    if (!vocalFx) vocalFx = make(vocalVol);
}

Vector3 AI::EyePoint() const {
    return transform()->position() + upVec * eyeHeight;
}

void AI::SetAnimState(int state) {
    if (AnimatorComponent) AnimatorComponent->SetInteger("AnimState", state);
}

// Makes one pass run without a wait. The first call sets both flags, so PassWait gives 0 s; the
// second clears animInit, and from then on it gives 0.3 s, as animInitialized stays set. OnEnable
// resets neither flag.
void AI::SwitchPassLength() {
    if (!animInit && !animInitialized) {
        animInit = animInitialized = true;
    } else {
        animInit = false;
    }
}

engine::WaitSeconds AI::PassWait() const {
    return engine::Wait(animInit ? 0.0f : kPassTime);
}

bool AI::TargetIsPlayer() const {
    // Without the check on target, no target and no player would compare equal and count as the
    // player.
    return target && target == playerTransform;
}

bool AI::TargetIsLeanObject() const {
    const FPSRigidBodyWalker* walker = FPSWalker.get();
    return target && walker && walker->leanObj && target == walker->leanObj->transform();
}

bool AI::TargetIsLiveNpc() const {
    return target && TargetAIComponent && TargetAIComponent->enabled();
}

float AI::PlayerAimHeight() const {
    return 0.25f * PlayerCapsuleHeight();
}

// Puts the soldier on the mesh, starts its footsteps and model yaw, then picks one behaviour:
// hunting the player, walking the route or standing guard. Hunting goes before the others, and
// standWatch goes before a route.
engine::Routine AI::SpawnNPC() {
    co_await engine::Wait(kSpawnDelay);
    engine::NavMeshAgent* nav = agent.get();
    if (nav) {
        nav->SetEnabled(false);
        nav->SetEnabled(true);
        nav->speed = runSpeed;
        nav->acceleration = kSpawnAcceleration;
    }
    if (!nav || !nav->isOnNavMesh()) {
        co_await engine::NextFrame();
        // The mesh gets a second look one frame later. The agent is read from its link again,
        // since it may have gone during the wait. If this fails too, no behaviour loop is started.
        if (!agent || !agent->isOnNavMesh()) {
            engine::Log(kNoNavmesh);
            co_return;
        }
    }
    spawnTime = Time::time;
    StopRoutine("PlayFootSteps");
    StartRoutine(PlayFootSteps(), "PlayFootSteps");
    // Only a model apart from the soldier's own transform gets this routine, because it writes the
    // rotation every frame and would undo the soldier's own turns.
    if (objectWithAnims && objectWithAnims != transform()) {
        StopRoutine("UpdateModelYaw");
        StartRoutine(UpdateModelYaw(), "UpdateModelYaw");
    }

    if (huntPlayer) {
        SetFaction(2);
        target = playerTransform;
        targetEyeHeight = PlayerAimHeight();
        if (target) lastVisibleTargetPosition = target->position() + target->up() * targetEyeHeight;
        attackRange = kHuntRange;
        StartRoutine(AttackTarget(), "AttackTarget");
        speedAmt = runSpeed;
        if (playerTransform) TravelToPoint(playerTransform->position());
        co_return;
    }
    // Null without a group or when the group yields no such waypoint; the soldier then stands
    // guard instead.
    engine::Transform* first = waypointGroup ? waypointGroup->Numbered(firstWaypoint) : nullptr;
    if (!standWatch && first) {
        curWayPoint = first;
        speedAmt = runSpeed;
        // The first waypoint replaces the place of spawning as the post.
        startPosition = first->position();
        TravelToPoint(first->position());
        StartRoutine(Patrol(), "Patrol");
        co_return;
    }
    TravelToPoint(startPosition);
    StartRoutine(StandWatch(), "StandWatch");
}

engine::Routine AI::PlayFootSteps() {
    while (true) {
        // Standing, there is nothing to time: wake when the soldier moves again.
        if (stepInterval <= 0) {
            co_await engine::WaitUntil([this] { return stepInterval > 0; });
            continue;
        }
        if (!footSteps.empty() && footstepsFx) {
            const auto& step = footSteps[size_t(engine::Random::Range(0, int(footSteps.size())))];
            footstepsFx->pitch = 1;
            footstepsFx->volume = footStepVol;
            footstepsFx->PlayOneShot(step);
        }
        // Waits even when there is no clip to play, so the loop cannot spin. A new interval counts
        // from the next step on.
        co_await engine::Wait(stepInterval);
    }
}

engine::Routine AI::UpdateModelYaw() {
    while (true) {
        const float goal = stepInterval > 0 ? movingYaw : idleYaw;
        // Scaled by the frame time and stopped at the goal: a frame of 0.02 s turns the model by
        // at most 180 × 0.02 = 3.6 degrees, and a 90 degree change takes half a second.
        yawAmt = engine::Mathf::MoveTowards(yawAmt, goal, kYawSpeed * Time::deltaTime);
        if (objectWithAnims) objectWithAnims->SetLocalRotation(engine::Euler(0, yawAmt, 0));
        co_await engine::NextFrame();
    }
}

// Only records the order by moving the guard post; no travel starts here.
void AI::GoToPosition(const Vector3& position, bool runToPos) {
    startPosition = position;
    orderedMove = runToPos;
    cancelRotate = true;
}

void AI::ChangeFaction(int factionChange) {
    SetFaction(factionChange);
    // Dropped even when the faction stays the same, so the soldier has to choose its target anew.
    target = nullptr;
}

void AI::SetFaction(int faction) {
    if (faction == factionNum) return;
    factionNum = faction;
    // Told after factionNum is written, so that the registry sorts by the new value. An unchanged
    // faction returns earlier and spares it the work.
    if (NPCRegistryComponent) NPCRegistryComponent->FactionsChanged();
}

// Each accepted order flips between following and staying. Refused orders leave everything
// untouched, the talk times included.
void AI::CommandNPC() {
    // Only soldiers on the player's side take his orders.
    if (NPCRegistry::HuntsPlayer(factionNum) || playerAttacked || !playerTransform) return;
    commandedTime = talkedTime = Time::time;
    orderedMove = false;
    followPlayer = !followPlayer;
    // Told to stay, the soldier takes the spot it stands on as its new post.
    if (!followPlayer) startPosition = transform()->position();
    const bool second = engine::Random::value() < 0.5f;
    const engine::Ref<engine::AudioClip>& line =
        followPlayer ? (second ? followFx2 : followFx1) : (second ? stayFx2 : stayFx1);
    if (line && vocalFx) {
        vocalFx->clip = line;
        vocalFx->Play();
    }
    // A turn already under way is left to finish; the order itself and its voice line have taken
    // effect by now.
    if (turning) return;
    StopRoutine("RotateTowards");
    // The position is passed by value, so the soldier turns to where the player stood when he gave
    // the order and does not track him.
    StartRoutine(RotateTowards(playerTransform->position(), kCommandTurnSpeed, kTurnTime, false),
                 "RotateTowards");
}

}  // namespace game
