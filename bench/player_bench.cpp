// The player's share of a mission frame: mission 2 in the desert with its soldiers taken out
// and none respawning, so that nothing but the player differs between these figures:
//   MissionFrameWithoutPlayer   the mission with the player object switched off
//   PlayerFrame/standing        the player standing still
//   PlayerFrame/walking         walking a circle: the stick held forward while the view turns
//   PlayerFrame/fighting        the same, the trigger held, reloads when the magazine is out
// The player's share is a PlayerFrame figure less MissionFrameWithoutPlayer (target ≤ 10 µs).
// The countdown stays out of reach; the bench checks that the game ran in every measured frame.
#include <benchmark/benchmark.h>

#include "bench/BenchMission.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/mission/Vonk_GameScript.h"
#include "game/soldiers/AI.h"
#include "game/weapons/WeaponBehavior.h"

namespace {

enum class Doing { Standing, Walking, Fighting };

std::unique_ptr<app::Program> EmptyMission2() {
    auto program = bench::StartMission(0, 2, "outpost-bench-player");
    if (!program) return nullptr;
    bench::KeepMissionGoing(*program);
    bench::TakeControl(*program);
    game::Vonk_GameScript::instance->respowndisable = true;
    for (engine::Component* c : program->engine().FindObjectsOfType(engine::TypeOf<game::AI>()))
        engine::Object::Destroy(c->gameObject());
    for (int i = 0; i < 120; ++i) program->Frame();  // past the fade and the first stance sizing
    return program;
}

void MissionFrameWithoutPlayer(benchmark::State& state) {
    auto program = EmptyMission2();
    if (!program) return state.SkipWithError("the level did not start");
    program->engine().Find("Player")->SetActive(false);
    bench::MeasureFrames(state, *program, false);
}
BENCHMARK(MissionFrameWithoutPlayer)->Unit(benchmark::kMicrosecond);

void PlayerFrame(benchmark::State& state, Doing doing) {
    auto program = EmptyMission2();
    if (!program) return state.SkipWithError("the level did not start");
    if (doing != Doing::Standing) {
        engine::Input::SetAxis("Joystick Move Y", 1);
        engine::Input::SetAxis("Mouse X", -0.4f);
    }
    if (doing == Doing::Fighting) engine::Input::SetButton("Fire", true);
    bench::MeasureFrames(state, *program, true, [] {
        if (auto* gun = game::WeaponBehavior::Instanc.get()) gun->ammo = 1000;
    });
    engine::Input::Reset();
}
BENCHMARK_CAPTURE(PlayerFrame, standing, Doing::Standing)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PlayerFrame, walking, Doing::Walking)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PlayerFrame, fighting, Doing::Fighting)->Unit(benchmark::kMicrosecond);

}  // namespace
