#pragma once
// A named surface look: a base colour and a procedural pattern. Materials are assets, found by
// name; the desktop renderer draws them, headless runs only keep them.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace engine {

enum class Pattern { Plain, Bricks, Planks, Tiles, Noise, Stripes };
template <>
struct EnumNames<Pattern> {
    static inline const std::vector<std::string> names = {"Plain", "Bricks", "Planks",
                                                          "Tiles", "Noise",  "Stripes"};
};

class Material : public Object {
public:
    ENGINE_TYPE(Material);

    Color color{1, 1, 1, 1};
    Color secondary{0.5f, 0.5f, 0.5f, 1};  // mortar, grain, noise colour
    Pattern pattern = Pattern::Plain;
    float tiling = 1.0f;     // pattern repeats per metre
    float emission = 0.0f;   // 0 lit by the sun, 1 fully self-lit (muzzle flashes, screens)
    float roughness = 0.8f;
    bool metal = false;      // a bullet striking it throws sparks

    static Material* Create(std::string name, Color color, Pattern pattern = Pattern::Plain,
                            Color secondary = {0.5f, 0.5f, 0.5f, 1}, float tiling = 1.0f);
};

}  // namespace engine
