#pragma once
// Loads the named materials of a content file into the asset registry:
//   { "DesertBrick": { "color": "#C8A165", "secondary": "#8E6B3A", "pattern": "Bricks",
//                      "tiling": 1.0, "emission": 0, "roughness": 0.9 }, ... }
// A bad entry is logged with the file and its name and skipped; the rest still loads.
#include <filesystem>

namespace engine {

// Returns the number of problems found (0 for a clean file).
int LoadMaterials(const std::filesystem::path& file);

}  // namespace engine
