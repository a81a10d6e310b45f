#pragma once
// A bare world per test for the damage model and the weapons: no content, a fresh run, an
// empty saved store, and builders for enemies, walls and weapons placed where a test wants.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/store/Prefs.h"
#include "game/GameTypes.h"
#include "game/damage/CharacterDamage.h"
#include "game/damage/LocationDamage.h"
#include "game/soldiers/AI.h"
#include "tests/support/Frames.h"

namespace combat_test {

using namespace engine;

struct Zone {
    std::string name;
    Vector3 local;  // from the enemy's root
    float multiplier = 1;
    bool head = false;  // carries a headshot clip
    std::string tag = "HitBox";
};

struct Enemy {
    GameObject* root = nullptr;
    game::AI* ai = nullptr;
    game::CharacterDamage* body = nullptr;
    std::vector<game::LocationDamage*> zones;
};

struct CombatFixture : ::testing::Test {
    Engine engine;

    void SetUp() override {
        LogSink::Get().SetEcho(false);
        LogSink::Get().Clear();
        engine.StartRun(1);
        game::RegisterGameTypes();  // as the program does: the mission hears the kills
        Prefs::DeleteAll();
    }

    void Frames(int n) { support::RunFrames(engine, n); }
    void Seconds(float s) { support::RunSeconds(engine, s); }

    static GameObject* Place(const std::string& name, const Vector3& at,
                             Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->transform()->SetPosition(at);
        return go;
    }

    static BoxCollider* Wall(const Vector3& at, const Vector3& size, int layer = 0) {
        GameObject* go = Place("Wall", at);
        go->SetLayer(layer);
        auto* box = go->AddComponent<BoxCollider>();
        box->size = size;
        return box;
    }

    // An enemy on layer 13: AI and CharacterDamage on the root, one sphere zone per entry.
    // Built switched off and then switched on, as a template comes into the level, so that
    // the soldier finds its body when it wakes.
    static Enemy MakeEnemy(const Vector3& at, float hitPoints, const std::vector<Zone>& zones) {
        Enemy e;
        e.root = Place("Enemy", at);
        e.root->SetActive(false);
        e.root->SetLayer(13);
        e.ai = e.root->AddComponent<game::AI>();
        e.body = e.root->AddComponent<game::CharacterDamage>();
        e.body->hitPoints = e.body->initialHitPoints = hitPoints;
        for (const Zone& z : zones) {
            GameObject* go = Place(z.name, at + z.local, e.root->transform());
            go->SetLayer(13);
            go->tag = z.tag;
            go->AddComponent<SphereCollider>()->radius = 0.2f;
            auto* zone = go->AddComponent<game::LocationDamage>();
            zone->AIComponent = e.ai;
            zone->damageMultiplier = z.multiplier;
            if (z.head) zone->headShot = AudioClip::CreateSilent("test_headshot", 0.3f);
            e.zones.push_back(zone);
        }
        e.root->SetActive(true);
        return e;
    }
};

}  // namespace combat_test
