#include "app/AutoplayRun.h"

#include "app/Autoplay.h"
#include "app/Scenario.h"
#include "app/ScenarioServices.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/Store.h"

namespace app {

struct AutoplaySession::State {
    std::function<void(const std::string&)> print;
    std::unique_ptr<AutoplayReport> report;
    std::unique_ptr<Autoplay> bot;
    bool active = true;
    explicit State(std::function<void(const std::string&)> p) : print(std::move(p)) { Restart(); }
    void Restart() {
        bot.reset();
        report = std::make_unique<AutoplayReport>(print);
        bot = std::make_unique<Autoplay>([this](const std::string& line) { report->Say(line); });
    }
};

AutoplaySession::AutoplaySession(engine::Engine& engine,
                                 std::function<void(const std::string&)> print)
    : state_(std::make_shared<State>(std::move(print))) {
    // First at every frame begin, before the input is latched, so what the bot sets counts in
    // that very frame.
    std::weak_ptr<State> weak = state_;
    engine.hooks.frameBegin.insert(engine.hooks.frameBegin.begin(), [weak] {
        auto s = weak.lock();
        if (!s || !s->active) return;
        s->report->Observe();
        if (s->report->outcome() == AutoplayReport::Outcome::Running)
            s->bot->Tick();
        else
            s->bot->Release();
    });
}

void AutoplaySession::SetActive(bool active) {
    state_->active = active;
    if (!active) state_->bot->Release();
}

void AutoplaySession::NextMission() {
    state_->Restart();
}

AutoplayReport::Outcome AutoplaySession::outcome() const {
    return state_->report->outcome();
}
AutoplayReport& AutoplaySession::report() {
    return *state_->report;
}

namespace {

// The scenario runner's session, made for the run that is going when `autoplay on` comes and
// dropped when that run ends.
struct ScenarioBot {
    engine::Engine* engine = nullptr;
    std::unique_ptr<AutoplaySession> session;
};
ScenarioBot& Current() {
    static ScenarioBot bot;
    return bot;
}

constexpr float kSpareSeconds = 20;  // past the mission's clock, for the result panel to open

}  // namespace

void RegisterAutoplayCommand() {
    scenario::RegisterCommand("autoplay", [](const std::vector<engine::Value>& args) {
        const std::string* word = args.size() == 1 ? args[0].as<std::string>() : nullptr;
        if (!word || (*word != "on" && *word != "off"))
            throw scenario::Error("autoplay takes on or off");
        ScenarioBot& bot = Current();
        engine::Engine& engine = engine::Engine::Current();
        if (bot.engine != &engine || !bot.session) {
            bot.engine = &engine;
            bot.session = std::make_unique<AutoplaySession>(
                engine, [](const std::string& line) { engine::Log("autoplay: {}", line); });
            engine.hooks.runEnded.push_back([] { Current() = ScenarioBot{}; });
        }
        bot.session->SetActive(*word == "on");
    });
}

int RunAutoplay(const CommandLine& line, std::ostream& out, std::ostream& err) {
    Program program(line.Options());
    std::string why;
    if (!program.ChooseMission(line.Mission().value_or(MissionChoice{}), &why)) {
        err << "outpost: " << why << "\n";
        return 2;
    }
    // The transcript is the output; the engine's own log lines would bury it.
    engine::LogSink::Get().SetEcho(false);
    if (!program.Start()) return 2;
    AutoplaySession session(program.engine(), [&out](const std::string& text) {
        out << text << "\n" << std::flush;
    });
    // The mission's own clock bounds the run, read once the level has started.
    for (int i = 0; i < 2; ++i) program.Frame();
    const float seconds = AutoplayReport::TimeLeft() + kSpareSeconds;
    const int frames = int(seconds / program.options().frameTime);
    for (int i = 0; i < frames && !program.ended(); ++i) {
        if (session.outcome() != AutoplayReport::Outcome::Running) break;
        program.Frame();
    }
    if (session.outcome() == AutoplayReport::Outcome::Running)
        session.report().Say("the bot gave up: the mission did not end");
    // The transcript tells the progress as the game holds it; a store that could not keep it
    // must say so here, or the run would read as saved.
    engine::Store& store = program.store();
    if (!store.SaveUnsavedNow()) {
        session.report().Say(fmt::format("NOT SAVED to {}: {}", store.File().string(),
                                         fmt::join(store.Unsaved(), ", ")));
        return 1;
    }
    return session.outcome() == AutoplayReport::Outcome::Won ? 0 : 1;
}

}  // namespace app
