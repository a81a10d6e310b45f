/*
 * Keeps two process-wide tables, one of probes by root and one of commands by name, which are
 * filled at run time and looked up by name. The Find functions see only what has been registered,
 * while the Is functions also accept the reserved names: before any registration
 * IsProbeRoot("ads") is true and FindProbe("ads") is null.
 */
#include "app/ScenarioServices.h"

#include <algorithm>
#include <array>
#include <map>

namespace app::scenario {

namespace {

constexpr std::array<std::string_view, 2> kPlannedRoots = {"ads", "os"};
constexpr std::array<std::string_view, 1> kPlannedCommands = {"autoplay"};

// Built on first use, so a registration made during another file's static initialisation still
// finds a live map. `std::less<>` lets `find` take a string_view without building a string.
std::map<std::string, Probe, std::less<>>& Probes() {
    static std::map<std::string, Probe, std::less<>> probes;
    return probes;
}

std::map<std::string, ServiceCommand, std::less<>>& Commands() {
    static std::map<std::string, ServiceCommand, std::less<>> commands;
    return commands;
}

template <typename Map>
const typename Map::mapped_type* Lookup(const Map& map, std::string_view name) {
    auto it = map.find(name);
    return it == map.end() ? nullptr : &it->second;
}

template <size_t N>
bool Planned(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

void RegisterProbe(std::string root, Probe probe) {
    // A second registration under the same root replaces the first.
    Probes()[std::move(root)] = std::move(probe);
}

void RegisterCommand(std::string name, ServiceCommand command) {
    Commands()[std::move(name)] = std::move(command);
}

const Probe* FindProbe(std::string_view root) {
    return Lookup(Probes(), root);
}
const ServiceCommand* FindCommand(std::string_view name) {
    return Lookup(Commands(), name);
}

bool IsProbeRoot(std::string_view root) {
    return Planned(kPlannedRoots, root) || FindProbe(root) != nullptr;
}

bool IsServiceCommand(std::string_view name) {
    return Planned(kPlannedCommands, name) || FindCommand(name) != nullptr;
}

}  // namespace app::scenario
