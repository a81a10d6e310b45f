// The attack loop and what it drives: voice lines, chasing and searching, turning on the spot,
// single attacks of the gun, and the move orders with their animation and footsteps.
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/soldiers/AI.h"

namespace game {

using engine::Random;
using engine::Time;
using engine::Vector3;

namespace {
constexpr float kLevelSettleTime = 1;  // s after a level load before an attack pass runs
constexpr float kMemoryTime = 6;       // s a target seen or heard is searched for
constexpr float kAttackTurnSpeed = 20;
constexpr float kAttackingTime = 2;      // s after a shot that the soldier counts as attacking
constexpr float kRecoveryRange = 0.75f;  // s: random part of the recovery after a shot
constexpr float kVoicePitchLow = 0.94f;
// MoveToPost passes a plain 0 to SetAnimState for standing still, so Idle has to keep that value.
enum AnimState { Idle = 0, Walk = 1, Run = 2, Attack = 3 };
}  // namespace

// StandWatch and Patrol co_await this loop, so guarding and walking the route rest until it
// returns. It returns when the engagement is over, when the target is beyond attackRangeAmt, or
// when the memory of an unseen target has run out; a hunter (huntPlayer) skips the last two.
engine::Routine AI::AttackTarget() {
    while (true) {
        while (Time::timeSinceLevelLoad < kLevelSettleTime) co_await engine::Wait(kLevelSettleTime);
        if (EngagementOver()) {
            EndEngagement();
            co_return;
        }
        Voice();
        const float d = glm::length(transform()->position() - target->position());
        if (!huntPlayer) {
            if ((heardPlayer && (TargetIsPlayer() || TargetIsLeanObject())) || heardTarget) {
                SwitchPassLength();
                speedAmt = runSpeed;
                SearchTarget(target->position());
            }
            if (d > attackRangeAmt) {
                target = nullptr;
                speedAmt = walkSpeed;
                co_return;
            }
        } else {
            SwitchPassLength();
            // Set anew in each pass, so a hunter comes back to the player whatever the senses or a
            // hit made of target in between.
            target = playerTransform;
            speedAmt = runSpeed;
            if (!target) continue;  // no player: the next pass ends the engagement
            TravelToPoint(target->position());
        }

        // Taken before the sight test: EngagementOver has proved target non-null, while
        // CanSeeTarget may clear it. The turn and the gun both read this stored point.
        lastVisibleTargetPosition = AimPointOfTarget();
        CanSeeTarget();
        if (!targetVisible) {
            if (!huntPlayer && attackFinished) {
                // Each sighting moves timeout 6 s ahead. A target last seen at 10 s is searched
                // for until 16 s, then dropped. While a shot is in progress this check is skipped.
                if (timeout <= Time::time) {
                    GiveUp();
                    co_return;
                }
                SwitchPassLength();
                speedAmt = runSpeed;
                SetSpeed(runSpeed);
                // CanSeeTarget may have cleared target just above, hence the second test.
                if (target) SearchTarget(target->position());
            }
        } else {
            timeout = Time::time + kMemoryTime;
            SwitchPassLength();
            if (d <= shootRange) {
                FaceTarget();
                speedAmt = 0;
                SetSpeed(0);
                if (agent) agent->speed = 0;
            } else if (!huntPlayer) {
                // A hunter needs no order here, as it was already sent to the player at the head
                // of the pass.
                SearchTarget(target->position());
            }
            if (d < shootRange && Facing(lastVisibleTargetPosition)) {
                if (attackFinished) {
                    // Awaiting the shot holds the whole loop, so there is no new sight test or
                    // move order from it until the recovery is over.
                    co_await StartRoutine(Shoot(), "Shoot");
                } else {
                    speedAmt = 0;
                    StopMoving();
                }
            }
        }
        co_await PassWait();
    }
}

// A target soldier with a disabled AI counts as gone; OnDown disables it when a ragdoll takes
// over. A hunter ignores that, since it turns back to the player anyway.
bool AI::EngagementOver() const {
    return !target || (TargetAIComponent && !TargetAIComponent->enabled() && !huntPlayer);
}

// OnHurt picks a new attacker only while damaged is false, so clearing it lets the next hit turn
// the soldier again.
void AI::EndEngagement() {
    heardPlayer = heardTarget = damaged = false;
    timeout = 0;
    TargetAIComponent = nullptr;
}

// Both heard flags must go, because PassSenses reports either one as a reason to attack and would
// send the soldier straight back. Clearing alertTaunt makes the next engagement open with an alert
// line again.
void AI::GiveUp() {
    heardPlayer = heardTarget = alertTaunt = false;
    speedAmt = 0;
    SetSpeed(0);
    if (agent) agent->isStopped = true;
    target = nullptr;
}

// Needs a non-null target. The lean object's own position is the aim point; other targets are
// raised along their up axis by targetEyeHeight.
Vector3 AI::AimPointOfTarget() const {
    const FPSRigidBodyWalker* walker = FPSWalker.get();
    if (pursueTarget && walker && walker->leanObj) return walker->leanObj->transform()->position();
    return target->position() + target->up() * targetEyeHeight;
}

// A running turn is left alone, since RotateTowards follows a moving target by itself; restarting
// it in each pass would also restart its timer.
void AI::FaceTarget() {
    if (turning) return;
    StopRoutine("RotateTowards");
    StartRoutine(RotateTowards(lastVisibleTargetPosition, kAttackTurnSpeed, kTurnTime, true),
                 "RotateTowards");
}

// The angle includes height. RotateTowards changes the heading alone, so a target far above or
// below can stay outside shootAngle however long the soldier turns.
bool AI::Facing(const Vector3& point) const {
    return engine::Angle(transform()->forward(), point - EyePoint()) < shootAngle;
}

// A failed roll leaves lastTauntTime as it was, so the next pass tries again; a line spoken starts
// a new tauntDelay. The alert line comes once, before the taunts, until GiveUp resets it.
void AI::Voice() {
    const float now = Time::time;
    if (now <= lastTauntTime + tauntDelay || Random::value() >= tauntChance) return;
    const bool alertDue = !alertTaunt && !alertSnds.empty();
    if (!alertDue) {
        Say(tauntSnds, tauntVol);
        lastTauntTime = now;
    }
    if (alertDue) {
        Say(alertSnds, alertVol);
        lastTauntTime = now;
        alertTaunt = true;
    }
}

void AI::Say(const std::vector<engine::Ref<engine::AudioClip>>& clips, float volume) {
    if (clips.empty() || !vocalFx) return;
    const auto& line = clips[size_t(Random::Range(0, int(clips.size())))];
    vocalFx->clip = line;
    vocalFx->volume = volume;
    vocalFx->pitch = Random::Range(kVoicePitchLow, 1.0f);
    if (line) vocalFx->Play();
}

// attackFinished is lowered first: while it is false, TravelToPoint and SearchTarget do nothing,
// and SetSpeed(0) cannot put the Idle animation over the attack.
engine::Routine AI::Shoot() {
    attackFinished = false;
    speedAmt = 0;
    SetSpeed(0);
    if (agent) agent->isStopped = true;
    SetAnimState(Attack);
    if (AnimatorComponent) AnimatorComponent->SetTrigger("Attack");
    co_await engine::Wait(delayShootTime);

    if (NPCAttackComponent) NPCAttackComponent->Fire();
    if (cancelAttackTaunt && vocalFx) vocalFx->Stop();
    // Read in several places: the guard and patrol loops hold still until it has passed, and
    // CanSeeTarget lets a nearby enemy hear a soldier whose attackTime lies ahead.
    attackTime = Time::time + kAttackingTime;
    // With delayShootTime 0.2 and shotDuration 0.5, the wait after the shot is between 0.7 and
    // 1.45 s.
    co_await engine::Wait(delayShootTime +
                          Random::Range(shotDuration, shotDuration + kRecoveryRange));
    attackFinished = true;
    SetAnimState(Idle);
}

void AI::SearchTarget(const Vector3& position) {
    (void)position;  // the target's own position is the one run to
    if (!attackFinished) return;
    if (TargetIsPlayer() || TargetIsLeanObject() || TargetIsLiveNpc()) {
        if (huntPlayer) return;
        speedAmt = runSpeed;
        TravelToPoint(target->position());
        return;
    }
    // The target is none of the kinds worth chasing. A timeout of 0 makes AttackTarget give up in
    // its next pass without sight.
    timeout = 0;
    damaged = false;
}

// Callers set speedAmt beforehand, as it is copied to the agent here. SetSpeed comes last because
// it asks the agent whether it has a path.
void AI::TravelToPoint(const Vector3& position) {
    if (!attackFinished) return;
    engine::NavMeshAgent* nav = agent.get();
    if (!nav || !nav->isActiveAndEnabled()) return;
    nav->SetDestination(position);
    nav->isStopped = false;
    nav->speed = speedAmt;
    SetSpeed(speedAmt);
}

// Picks animation and footstep interval and leaves the agent's own speed alone. Without a path the
// soldier counts as standing, whatever the speed given.
void AI::SetSpeed(float speed) {
    const bool moving = agent && agent->hasPath();
    if (speed > walkSpeed && moving) {
        SetAnimState(Run);
        stepInterval = runStepTime;
    } else if (speed > 0 && moving) {
        SetAnimState(Walk);
        stepInterval = walkStepTime;
    } else {
        stepInterval = -1;
        // Idle waits for the shot and its attacking time to end, so that the attack pose is not
        // cut short.
        if (attackFinished && attackTime < Time::time) SetAnimState(Idle);
    }
}

// Runs for turnTimer seconds rather than until the heading is reached, unless cancelRotate ends it
// early.
engine::Routine AI::RotateTowards(Vector3 position, float rotationSpeed, float turnTimer,
                                  bool attacking) {
    StopMoving();
    const float start = Time::time;
    while (Time::time < start + turnTimer && !cancelRotate) {
        turning = true;
        Vector3 point = lastVisibleTargetPosition;
        if (!pursueTarget) {
            point = attacking && (TargetIsPlayer() || TargetIsLiveNpc())
                        ? target->position() + target->up() * targetEyeHeight
                        : position;
            // Written back so that Facing and the gun's AimPoint work with the point being turned
            // to.
            lastVisibleTargetPosition = point;
        }
        const Vector3 toPoint = point - transform()->position();
        // Straight above or below there is no heading to turn to.
        if (toPoint.x == 0 && toPoint.z == 0) break;
        const engine::Quaternion facing = engine::LookRotation(Vector3(toPoint.x, 0, toPoint.z));
        // Covers a share of the remaining angle per frame: at speed 20 and 0.016 s that is 0.32.
        // The clamp makes frames of 0.05 s or longer land on the heading instead of passing it.
        const engine::Quaternion turned =
            glm::slerp(transform()->rotation(), facing,
                       engine::Mathf::Clamp01(rotationSpeed * Time::deltaTime));
        transform()->SetRotation(engine::Euler(0, engine::EulerAngles(turned).y, 0));
        co_await engine::NextFrame();
    }
    // Cleared on the way out, otherwise a cancel would also end the next turn before its first
    // step.
    cancelRotate = false;
    turning = false;
}

}  // namespace game
