#pragma once
// Dresses the level for the chosen environment when the scene is created: every renderer of
// the eight surface lists gets the desert or the snow material of its surface.
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/MeshRenderer.h"

namespace game {

class Enviornment_Change : public engine::Behaviour {
public:
    ENGINE_TYPE(Enviornment_Change);
    using Renderers = std::vector<engine::Ref<engine::MeshRenderer>>;
    using MaterialRef = engine::Ref<engine::Material>;

    MaterialRef DesertBrick, DesertBrickWall, DesertCreate01, Desertfile, DesertMiniCreate,
        DesertWallBorder, DesertDoor, DesertDoorExit;
    MaterialRef SnowBrick, SnowBrickWall, SnowCreate01, Snowfile, SnowMiniCreate, SnowWallBorder;

    Renderers DirtBrick, GroundBrickWall, CreateMesh, fileMesh, MiniCreateMesh, WallborderMesh,
        DoorMesh, DoorExitMesh1;

    static inline engine::Ref<Enviornment_Change> instance;

    void Awake() override;
};

}  // namespace game
