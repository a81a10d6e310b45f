#pragma once
// Dresses the level for the chosen environment when the scene is created: every renderer of
// the eight surface lists gets the desert or the snow material of its surface.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/render/MeshRenderer.h"

namespace game {

// The desert's material of each surface.
#define DESERT_MATERIALS(X)                                \
    X(engine::Ref<engine::Material>, DesertBrick, {})      \
    X(engine::Ref<engine::Material>, DesertBrickWall, {})  \
    X(engine::Ref<engine::Material>, DesertCreate01, {})   \
    X(engine::Ref<engine::Material>, Desertfile, {})       \
    X(engine::Ref<engine::Material>, DesertMiniCreate, {}) \
    X(engine::Ref<engine::Material>, DesertWallBorder, {}) \
    X(engine::Ref<engine::Material>, DesertDoor, {})       \
    X(engine::Ref<engine::Material>, DesertDoorExit, {})

// The snow's; doors keep their authored look.
#define SNOW_MATERIALS(X)                                \
    X(engine::Ref<engine::Material>, SnowBrick, {})      \
    X(engine::Ref<engine::Material>, SnowBrickWall, {})  \
    X(engine::Ref<engine::Material>, SnowCreate01, {})   \
    X(engine::Ref<engine::Material>, Snowfile, {})       \
    X(engine::Ref<engine::Material>, SnowMiniCreate, {}) \
    X(engine::Ref<engine::Material>, SnowWallBorder, {})

// The renderers of each surface.
#define SURFACES(X)                                                        \
    X(std::vector<engine::Ref<engine::MeshRenderer>>, DirtBrick, {})       \
    X(std::vector<engine::Ref<engine::MeshRenderer>>, GroundBrickWall, {}) \
    X(std::vector<engine::Ref<engine::MeshRenderer>>, CreateMesh, {})      \
    X(std::vector<engine::Ref<engine::MeshRenderer>>, fileMesh, {})        \
    X(std::vector<engine::Ref<engine::MeshRenderer>>, MiniCreateMesh, {})  \
    X(std::vector<engine::Ref<engine::MeshRenderer>>, WallborderMesh, {})  \
    X(std::vector<engine::Ref<engine::MeshRenderer>>, DoorMesh, {})        \
    X(std::vector<engine::Ref<engine::MeshRenderer>>, DoorExitMesh1, {})

class Enviornment_Change : public engine::Behaviour {
public:
    ENGINE_TYPE(Enviornment_Change);
    using Renderers = std::vector<engine::Ref<engine::MeshRenderer>>;
    using MaterialRef = engine::Ref<engine::Material>;

    ENGINE_FIELDS(DESERT_MATERIALS)
    ENGINE_FIELDS(SNOW_MATERIALS)
    ENGINE_FIELDS(SURFACES)

    static inline engine::Ref<Enviornment_Change> instance;

    void Awake() override;
};

}  // namespace game
