// The level scene and a mission being fought:
//   LevelFirstLoad/N   mission N's level loaded as for the first time: from the load request
//                      to the end of the frame in which its navigation mesh is ready, the bake
//                      included. The soldiers, and with them the mesh, come with the objective's
//                      OK, pressed at once (and mission 1's cut scene skipped). The cache of
//                      baked meshes is emptied before each load; the bench checks that each load
//                      baked once. Target ≤ 20 ms.
//   MissionFrame       a frame of mission 3 in the desert while the fight goes on: its soldiers
//                      attack the player, who walks a circle, turning, with the trigger held,
//                      and kills come in and soldiers respawn; the countdown and the kill
//                      target stay out of reach and the player is hurt but never killed, and
//                      the bench checks that the game ran (time scale 1, player alive) in every
//                      measured frame. Target ≤ 20 µs.
#include <benchmark/benchmark.h>

#include "bench/BenchMission.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/nav/NavWorld.h"
#include "game/mission/Vonk_GameScript.h"
#include "game/soldiers/AI.h"
#include "game/weapons/WeaponBehavior.h"

namespace {

void LevelFirstLoad(benchmark::State& state) {
    auto program = bench::StartMission(0, int(state.range(0)), "outpost-bench-level-load");
    if (!program) return state.SkipWithError("the level did not start");
    bench::TakeControl(*program);
    engine::NavWorld& nav = engine::NavWorld::Get();
    nav.cacheDir.clear();  // a first load, with no mesh kept from an earlier run either
    int loads = 0, baked = 0;
    for (auto _ : state) {
        nav.ClearCache();
        const int before = nav.bakes;
        engine::SceneManager::LoadScene(app::kLevelScene);
        // The switch happens at the start of the next frame; the mesh is baked before the
        // first physics step that has agents to place.
        bench::TakeControl(*program);
        for (int frame = 0; frame < 5 && nav.bakes == before; ++frame) program->Frame();
        ++loads;
        baked += nav.bakes - before;
    }
    if (baked != loads) state.SkipWithError("a load did not bake its navigation mesh");
    state.counters["objects"] = double(program->engine().objects().size());
}
BENCHMARK(LevelFirstLoad)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void MissionFrame(benchmark::State& state) {
    auto program = bench::StartMission(0, 3, "outpost-bench-mission-frame");
    if (!program) return state.SkipWithError("the level did not start");
    bench::KeepMissionGoing(*program);
    bench::TakeControl(*program);
    engine::Input::SetAxis("Joystick Move Y", 1);
    engine::Input::SetAxis("Mouse X", -0.4f);
    engine::Input::SetButton("Fire", true);
    for (int i = 0; i < 5 * 60; ++i) program->Frame();  // the soldiers come into the fight
    const int killsBefore = game::Vonk_GameScript::Enemydies;
    const bool ran = bench::MeasureFrames(state, *program, true, [] {
        if (auto* gun = game::WeaponBehavior::Instanc.get()) gun->ammo = 1000;
    });
    engine::Input::Reset();
    if (!ran) return;
    int engaged = 0;
    for (engine::Component* c : program->engine().FindObjectsOfType(engine::TypeOf<game::AI>()))
        engaged += static_cast<game::AI*>(c)->target ? 1 : 0;
    state.counters["engaged"] = engaged;
    state.counters["kills"] = game::Vonk_GameScript::Enemydies - killsBefore;
}
BENCHMARK(MissionFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
