#pragma once
// Scenario roots and commands that belong to services built after the runner: `ads.*` and
// `os.*` expressions, the `autoplay` command. A service registers what it answers; until one
// does, using the name is the error "NAME is not available yet".
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Reflection.h"

namespace app::scenario {

// Answers `root.member` or `root.member(args)`; throws scenario::Error for what it can't.
using Probe =
    std::function<engine::Value(const std::string& member, const std::vector<engine::Value>& args)>;
// Runs `name args...` between two frames; throws scenario::Error when refused.
using ServiceCommand = std::function<void(const std::vector<engine::Value>& args)>;

void RegisterProbe(std::string root, Probe probe);
void RegisterCommand(std::string name, ServiceCommand command);
// Registered ones, or null.
const Probe* FindProbe(std::string_view root);
const ServiceCommand* FindCommand(std::string_view name);

// Names kept for the services to come, and the registered ones.
bool IsProbeRoot(std::string_view root);
bool IsServiceCommand(std::string_view name);

}  // namespace app::scenario
