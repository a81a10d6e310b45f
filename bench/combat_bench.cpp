// Combat costs. A hitscan shot of the player's rifle at a soldier of mission 3, with everything
// it sets off: the gates, the ray, the hit zone, the soldier's damage and the impact effect
// (target ≤ 20 µs). An explosion reaching 40 hit zones: the overlap, one cover ray per collider
// and the damage (target ≤ 400 µs). Whole missions played by the bot: process_bench.cpp.
#include <benchmark/benchmark.h>

#include "bench/BenchMission.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/damage/CharacterDamage.h"
#include "game/damage/ExplosiveObject.h"
#include "game/damage/LocationDamage.h"
#include "game/mission/Vonk_GameScript.h"
#include "game/player/FPSPlayer.h"
#include "game/soldiers/AI.h"
#include "game/weapons/WeaponBehavior.h"

namespace {

using engine::Vector3;

void HitscanShot(benchmark::State& state) {
    auto program = bench::StartMission(0, 3, "outpost-bench-combat-shot");
    if (!program) return state.SkipWithError("the level did not start");
    bench::TakeControl(*program);
    for (int i = 0; i < 180; ++i) program->Frame();  // past the draw and its switch window
    game::FPSPlayer::Instan->invulnerable = true;
    auto* enemy = static_cast<game::CharacterDamage*>(
        program->engine().FindObjectOfType(engine::TypeOf<game::CharacterDamage>()));
    if (!enemy) return state.SkipWithError("the mission has no soldier in play");
    engine::Transform* eye = game::FPSPlayer::Instan->mainCamTransform.get();
    // The soldier stands 8 m in front of the player, in the open.
    Vector3 ahead = eye->forward();
    ahead.y = 0;
    Vector3 spot = eye->position() + glm::normalize(ahead) * 8.0f;
    spot.y = 0;
    enemy->transform()->SetPosition(spot);
    for (int i = 0; i < 2; ++i) program->Frame();
    const Vector3 chest = enemy->transform()->Find("Chest")->position();
    eye->SetRotation(engine::LookRotation(chest - eye->position()));
    game::WeaponBehavior* rifle = game::WeaponBehavior::Instanc.get();
    rifle->shotSpread = 0;
    int hits = 0;
    for (auto _ : state) {
        rifle->lastFireTime = rifle->nextFireTime = -100;
        rifle->bulletsLeft = rifle->bulletsPerClip;
        enemy->hitPoints = 1e6f;
        rifle->Fire();
        hits += enemy->hitPoints < 1e6f ? 1 : 0;
    }
    state.counters["hit"] = double(hits) / double(state.iterations());
}
BENCHMARK(HitscanShot)->Unit(benchmark::kMicrosecond);

void ExplosionOn40Colliders(benchmark::State& state) {
    engine::LogSink::Get().SetEcho(false);
    engine::Engine engine;
    engine.StartRun(1);
    engine::GameObject* barrel = engine::GameObject::Create("Barrel");
    barrel->transform()->SetPosition({0, 1, 0});
    auto* explosive = barrel->AddComponent<game::ExplosiveObject>();
    std::vector<game::CharacterDamage*> bodies;
    for (int e = 0; e < 10; ++e) {
        const float angle = float(e) * 0.628f;
        const Vector3 at{4.5f * std::cos(angle), 0, 4.5f * std::sin(angle)};
        engine::GameObject* root = engine::GameObject::Create("Enemy");
        root->transform()->SetPosition(at);
        root->SetActive(false);  // switched on whole, so that the soldier hears its body
        root->SetLayer(13);
        auto* ai = root->AddComponent<game::AI>();
        auto* body = root->AddComponent<game::CharacterDamage>();
        bodies.push_back(body);
        for (float y : {0.5f, 0.95f, 1.3f, 1.68f}) {
            engine::GameObject* zone = engine::GameObject::Create("Zone", root->transform());
            zone->SetLayer(13);
            zone->transform()->SetPosition(at + Vector3(0, y, 0));
            zone->AddComponent<engine::SphereCollider>()->radius = 0.15f;
            zone->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
            zone->AddComponent<game::LocationDamage>()->AIComponent = ai;
        }
        root->SetActive(true);
    }
    engine.Frame(1.0f / 60.0f);
    for (auto _ : state) {
        for (auto* b : bodies) b->hitPoints = 1e6f;
        explosive->Blast();
    }
    state.counters["damaged"] = double(
        std::count_if(bodies.begin(), bodies.end(), [](auto* b) { return b->hitPoints < 1e6f; }));
}
BENCHMARK(ExplosionOn40Colliders)->Unit(benchmark::kMicrosecond);

}  // namespace
