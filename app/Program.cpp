#include "app/Program.h"

#include <system_error>

#include "engine/ads/AdsNetwork.h"
#include "engine/anim/AnimTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/nav/NavTypes.h"
#include "engine/nav/NavWorld.h"
#include "engine/os/System.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Effects.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "game/GameTypes.h"
#include "game/player/Bindings.h"
#include "game/player/TouchLayout.h"
#include "game/settings/Applied.h"
#include "game/settings/Settings.h"

namespace app {

namespace {

// Sets a program-run static by its reflected name; false when the game has no such static.
bool SetStatic(std::string_view type, std::string_view stat, int value) {
    const engine::TypeDesc* t = engine::TypeRegistry::Get().Find(type);
    const engine::StatDesc* s = t ? t->FindStat(stat) : nullptr;
    return s && s->set(engine::Value(value));
}

bool HasStatic(std::string_view type, std::string_view stat) {
    const engine::TypeDesc* t = engine::TypeRegistry::Get().Find(type);
    return t && t->FindStat(stat);
}

}  // namespace

bool MissionChoiceAvailable(std::string* why) {
    const std::pair<const char*, const char*> statics[] = {{"Vonk_MenuScript", "Env"},
                                                           {"Vonk_MenuScript", "LevelIndex"},
                                                           {"Weapon_Selection", "current_Gun"}};
    for (auto& [type, stat] : statics) {
        if (HasStatic(type, stat)) continue;
        // Stops at the first gap, so `why` names one static, such as Vonk_MenuScript.Env, even
        // when several are missing.
        if (why) *why = fmt::format("choosing a mission is not available yet ({}.{})", type, stat);
        return false;
    }
    return true;
}

void RegisterTypes() {
    engine::TypeOf<engine::GameObject>();
    engine::TypeOf<engine::Transform>();
    engine::RegisterRenderTypes();
    engine::RegisterUiTypes();
    engine::RegisterAudioTypes();
    engine::RegisterAnimTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterNavTypes();
    game::RegisterGameTypes();
}

Program::Program(ProgramOptions options) : options_(std::move(options)) {
    RegisterTypes();
    OpenStore();
    // The hook keeps a pointer to this program. That holds because the hook lives in the program's
    // own engine and a Program can't be copied.
    engine_.hooks.sceneLoaded.push_back([this](engine::Scene&) { store_.Checkpoint(); });
    // The store may have been emptied since (the shop's N): the mix and the render quality
    // follow what the settings read now.
    engine_.hooks.sceneLoaded.push_back([](engine::Scene&) { game::settings::Follow(); });
    engine::ads::Settings& ads = engine::ads::Network::Get().settings;
    // The network is shared by the whole process, so whatever an earlier program set is wiped
    // before this run's values go in.
    ads = {};
    ads.fillRate = options_.adFill;
    ads.error = options_.adError;
    // A level baked once loads without its bake from then on, whatever the data folder.
    engine::NavWorld::Get().cacheDir = engine::Store::DefaultCacheDir() / "navmesh";
    game::RegisterGameContent(options_.contentDir);
    engine::content::RegisterBuild(options_.contentDir);
}

Program::~Program() {
    End();
    // Cleared only when it is still ours: a program made later may have put its own store there.
    if (engine::Store::Current() == &store_) engine::Store::SetCurrent(nullptr);
}

std::filesystem::path Program::DataDir() const {
    return options_.dataDir.empty() ? engine::Store::DefaultDataDir() : options_.dataDir;
}

void Program::OpenStore() {
    engine::Store::SetCurrent(&store_);
    // Returns before any folder is made or file opened, which is what keeps a replay away from the
    // saved progress.
    if (options_.memoryStore) return;
    const std::filesystem::path dir = DataDir();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) engine::Log("Cannot make the data folder {}: {}", dir.string(), ec.message());
    // A store that can't be opened runs in memory and says so itself; the game goes on.
    store_.Open(dir / "prefs.db");
}

void Program::BeforeFirstScene(std::function<void()> step) {
    beforeFirstScene_.push_back(std::move(step));
}

bool Program::ChooseMission(const MissionChoice& choice, std::string* why) {
    if (!MissionChoiceAvailable(why)) return false;
    // The statics can't be set right now, because starting the run resets them. The step holds its
    // own copy of the choice until Start gets to it.
    BeforeFirstScene([choice] {
        SetStatic("Vonk_MenuScript", "Env", choice.env);
        // Missions count from 1 and the index from 0: mission 1 gives 0, mission 10 gives 9.
        SetStatic("Vonk_MenuScript", "LevelIndex", choice.mission - 1);
        SetStatic("Weapon_Selection", "current_Gun", choice.gun);
    });
    firstScene_ = kLevelScene;
    return true;
}

bool Program::Start(std::string_view scene) {
    started_ = true;
    engine_.StartRun(options_.seed);
    engine::Input::Attach(engine_);
    engine::ads::Network::Attach(engine_);
    engine::os::System::Attach(engine_);
    engine::Effects::Attach(engine_);
    for (auto& step : beforeFirstScene_) step();
    // Before the first scene reads them, so a bad stored setting is set right and said once;
    // the controls' own settings too.
    game::bindings::AddSettings();
    game::touch::AddSettings();
    game::settings::CheckStored();
    game::settings::Follow();
    return engine_.StartScene(scene.empty() ? std::string_view(firstScene_) : scene);
}

bool Program::Restart(std::string_view scene) {
    // The run ends before the store closes, so progress written while it ends still reaches the
    // file that OpenStore then reads.
    End();
    store_.Close();
    OpenStore();
    started_ = false;
    ended_ = false;
    return Start(scene);
}

void Program::Frame() {
    if (ended_) return;
    engine_.Frame(options_.frameTime);
    // Looked at after the frame, so the frame in which the quit was asked runs to its end.
    if (engine_.quitRequested()) End();
}

void Program::End() {
    if (ended_) return;
    // Set before EndRun, so a call to End made while the run is ending returns at once.
    ended_ = true;
    if (started_) engine_.EndRun();
}

}  // namespace app
