// Combat costs. A hitscan shot of the player's rifle at a soldier of mission 3, with everything
// it sets off: the gates, the ray, the hit zone, the soldier's damage and the impact effect
// (target ≤ 20 µs). An explosion reaching 40 hit zones: the overlap, one cover ray per collider
// and the damage (target ≤ 400 µs). A whole mission 1 played by the bot, as simulated seconds per
// second of computing (target ≥ 100 times real time, that is a second of play in ≤ 10 ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "app/AutoplayRun.h"
#include "app/Program.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/damage/CharacterDamage.h"
#include "game/damage/ExplosiveObject.h"
#include "game/damage/LocationDamage.h"
#include "game/mission/Vonk_GameScript.h"
#include "game/player/FPSPlayer.h"
#include "game/progress/Choice.h"
#include "game/soldiers/AI.h"
#include "game/weapons/WeaponBehavior.h"

namespace {

using engine::Vector3;

std::unique_ptr<app::Program> Level(int missionIndex, const char* data) {
    engine::LogSink::Get().SetEcho(false);
    app::ProgramOptions options;
    options.contentDir = OUTPOST_CONTENT_DIR;
    options.dataDir = std::filesystem::temp_directory_path() / data;
    std::filesystem::remove_all(options.dataDir);
    auto program = std::make_unique<app::Program>(options);
    program->BeforeFirstScene([missionIndex] {
        game::choice::Vonk_MenuScript::LevelIndex = missionIndex;
        game::choice::Weapon_Selection::current_Gun = 0;
    });
    program->Start(app::kLevelScene);
    return program;
}

void HitscanShot(benchmark::State& state) {
    auto program = Level(2, "outpost-bench-combat-shot");
    for (int i = 0; i < 180; ++i) program->Frame();  // past the draw and its switch window
    game::FPSPlayer::Instan->invulnerable = true;
    auto* enemy = static_cast<game::CharacterDamage*>(
        program->engine().FindObjectOfType(engine::TypeOf<game::CharacterDamage>()));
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
        root->layer = 13;
        auto* ai = root->AddComponent<game::AI>();
        auto* body = root->AddComponent<game::CharacterDamage>();
        ai->CharacterDamageComponent = body;
        bodies.push_back(body);
        for (float y : {0.5f, 0.95f, 1.3f, 1.68f}) {
            engine::GameObject* zone = engine::GameObject::Create("Zone", root->transform());
            zone->layer = 13;
            zone->transform()->SetPosition(at + Vector3(0, y, 0));
            zone->AddComponent<engine::SphereCollider>()->radius = 0.15f;
            zone->AddComponent<engine::Rigidbody>()->isKinematic = true;
            zone->AddComponent<game::LocationDamage>()->AIComponent = ai;
        }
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

void MissionWithTheBot(benchmark::State& state) {
    double played = 0, computing = 0;
    int won = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto program = Level(0, "outpost-bench-combat-bot");
        app::AutoplaySession bot(program->engine(), [](const std::string&) {});
        state.ResumeTiming();
        const auto begin = std::chrono::steady_clock::now();
        while (bot.outcome() == app::AutoplayReport::Outcome::Running &&
               engine::Time::unscaledTime < 300)
            program->Frame();
        computing +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        played += engine::Time::unscaledTime;
        won += bot.outcome() == app::AutoplayReport::Outcome::Won ? 1 : 0;
        state.PauseTiming();
        program.reset();
        state.ResumeTiming();
    }
    state.counters["times_real_time"] = played / computing;
    state.counters["ms_per_second_of_play"] = 1000 * computing / played;
    state.counters["won"] = double(won) / double(state.iterations());
}
BENCHMARK(MissionWithTheBot)->Unit(benchmark::kMillisecond);

}  // namespace
