#pragma once
#include <filesystem>

namespace game {
// Makes every game type known by name to the content loader and the scenario runner.
void RegisterGameTypes();
// Loads what the game's content needs before its scenes can be built: the materials and the
// mission-map generator. Returns the number of problems logged.
int RegisterGameContent(const std::filesystem::path& contentDir);
}  // namespace game
