#pragma once

namespace game {
// Makes every game type known by name to the content loader and the scenario runner.
void RegisterGameTypes();
}  // namespace game
