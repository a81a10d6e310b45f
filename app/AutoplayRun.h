#pragma once
// The ways to let the bot play: the command line (`outpost --headless --autoplay [--env E
// --mission N --gun G]`, one mission with its transcript on the output, exit 0 when it is won),
// the scenario command `autoplay on|off`, whose transcript goes to the log, and a session that
// tools and benchmarks join to an engine of their own.
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "app/AutoplayReport.h"
#include "app/CommandLine.h"

namespace engine {
class Engine;
}

namespace app {

// The bot and its transcript, playing in `engine` from its next frame on, for as long as the
// session lives and is active.
class AutoplaySession {
public:
    AutoplaySession(engine::Engine& engine, std::function<void(const std::string&)> print);
    void SetActive(bool active);
    // A new transcript and a fresh bot for the mission that starts next.
    void NextMission();
    AutoplayReport::Outcome outcome() const;
    AutoplayReport& report();

private:
    struct State;
    std::shared_ptr<State> state_;
};

int RunAutoplay(const CommandLine& line, std::ostream& out, std::ostream& err);
// Makes `autoplay on|off` known to the scenario runner.
void RegisterAutoplayCommand();

}  // namespace app
