#pragma once
// Soldiers built in code beside the player rig: a navigation agent, the behaviour, the gun and
// hit points on one object whose capsule is its body, the registry on "NPC Manager", and a
// weapon rack for the player whose held gun the soldiers listen to.
#include <gtest/gtest.h>

#include "engine/nav/NavMeshAgent.h"
#include "game/damage/CharacterDamage.h"
#include "game/soldiers/AI.h"
#include "game/soldiers/NPCAttack.h"
#include "game/soldiers/NPCRegistry.h"
#include "game/soldiers/WaypointGroup.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"
#include "tests/support/PlayerRig.h"

namespace enemy_rig {

using namespace engine;
using namespace game;

class EnemyTest : public rig::PlayerTest {
protected:
    NPCRegistry* registry = nullptr;
    PlayerWeapons* rack = nullptr;
    WeaponBehavior* playerGun = nullptr;

    void SetUp() override {
        PlayerTest::SetUp();
        registry = GameObject::Create(kNPCManager)->AddComponent<NPCRegistry>();
    }

    // The player at `feet`, looking along +z, with a held gun that has not fired yet. The rack
    // stays switched off: the soldiers only read it.
    void MakeArmedPlayer(Vector3 feet = {0, 0, 0}) {
        MakePlayer(feet);
        GameObject* weapons = GameObject::Create("Weapons", player->transform());
        weapons->SetActive(false);
        rack = weapons->AddComponent<PlayerWeapons>();
        playerGun = GameObject::Create("Gun", weapons->transform())->AddComponent<WeaponBehavior>();
        playerGun->shootStartTime = -16;
        rack->CurrentWeaponBehaviorComponent = playerGun;
        vitals->hitPoints = vitals->maximumHitPoints = 1000;
        // Held still, so a test sets the stance, the sprint and the lean the soldiers read.
        walker->SetEnabled(false);
        walker->dropTime = -10;
    }

    // Fires the player's held gun now (as far as the soldiers can tell).
    void PlayerShoots() { playerGun->shootStartTime = Time::time; }

    // A soldier standing at `feet` facing `yaw` degrees (0 looks along +z), started: its spawn
    // step has run and its senses are awake.
    AI* MakeSoldier(Vector3 feet, int faction = 2, float yaw = 0, bool wake = true) {
        AI* ai = BuildSoldier(feet, faction, yaw);
        if (wake) Seconds(1.2f);
        return ai;
    }

    // The soldier's object, switched on in the world; its spawn step starts at once.
    AI* BuildSoldier(Vector3 feet, int faction = 2, float yaw = 0) {
        GameObject* s = GameObject::Create("Soldier");
        s->SetActive(false);
        s->SetLayer(13);
        s->transform()->SetLocalPosition(feet);
        s->transform()->SetLocalRotation(Euler(0, yaw, 0));
        auto* shape = s->AddComponent<CapsuleCollider>();
        shape->radius = 0.35f;
        shape->height = 1.8f;
        shape->center = {0, 0.9f, 0};
        s->AddComponent<Rigidbody>()->SetIsKinematic(true);
        s->AddComponent<NavMeshAgent>()->radius = 0.4f;
        auto* ai = s->AddComponent<AI>();
        ai->factionNum = faction;
        ai->eyeHeight = 1.5f;
        ai->shootAngle = 8;
        s->AddComponent<NPCAttack>();
        s->AddComponent<CharacterDamage>()->hitPoints = 1000;
        s->SetActive(true);
        return ai;
    }

    // A static wall of layer 0 between two points on the floor, 3 m high.
    GameObject* WallAt(Vector3 centre, Vector3 size) {
        return Block("Wall", centre + Vector3(0, size.y * 0.5f, 0), size);
    }

    static float Distance(const Component* a, const Component* b) {
        return glm::length(a->transform()->position() - b->transform()->position());
    }
};

}  // namespace enemy_rig
