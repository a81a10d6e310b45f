#pragma once
// Turns a mission map (a grid of characters, one 2 m cell each; see content/maps/README.md)
// into the objects of one mission under `parent`: floor, walls, cover, doors, the start point,
// enemies (under its child "Soldiers", so a cut scene can hold them all) and pick-ups. Every renderer joins its surface list on the level dressing, so the
// desert and snow looks reach generated objects as they reach authored ones.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace game {

class Enviornment_Change;

struct MissionMapOptions {
    std::string source;                       // file name, for messages
    std::vector<engine::GameObject*> enemies; // templates used in turn for 'E' cells
    engine::GameObject* healthPickup = nullptr;  // template for 'H' cells (optional)
    engine::GameObject* barrel = nullptr;        // template for 'O' cells
    Enviornment_Change* dressing = nullptr;
    bool soldiersShown = true;  // false: the Soldiers group starts hidden, for a cut scene to show
};

inline constexpr float kCellSize = 2.0f;
// The largest map, in cells each way: a level of 128 m square, which the navigation bake
// still finishes inside a frame or two.
inline constexpr int kMaxMapCells = 64;

// World position of the centre of a cell of a map `width` x `height` cells, on the floor.
engine::Vector3 CellCentre(int column, int row, int width, int height);

// Returns the number of problems found (unknown characters, twice-placed waypoints); they are
// logged. A map whose rows differ in width, or that is larger than kMaxMapCells either way,
// is refused whole: nothing is built and each such problem is logged.
int BuildMissionMap(engine::GameObject* parent, const std::vector<std::string>& rows,
                    const MissionMapOptions& options);

}  // namespace game

namespace game {
// Makes `"generator": "MissionMap"` in content build missions from map files under
// `contentDir`. Params: "map" (file, relative to the content folder), "dressing" (path of the
// object with the level dressing), "enemies" (template names), "healthPickup" and "barrel"
// (template names), "soldiersShown" (false builds the Soldiers group hidden).
void RegisterMissionMapGenerator(const std::filesystem::path& contentDir);
}  // namespace game
