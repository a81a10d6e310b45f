#include "game/mission/Enviornment_Change.h"

#include "engine/audio/AudioListener.h"
#include "game/progress/Choice.h"

namespace game {

void Enviornment_Change::Describe(engine::TypeInfo<Enviornment_Change>& t) {
    using E = Enviornment_Change;
    t.base<engine::Behaviour>()
        .field("DesertBrick", &E::DesertBrick)
        .field("DesertBrickWall", &E::DesertBrickWall)
        .field("DesertCreate01", &E::DesertCreate01)
        .field("Desertfile", &E::Desertfile)
        .field("DesertMiniCreate", &E::DesertMiniCreate)
        .field("DesertWallBorder", &E::DesertWallBorder)
        .field("DesertDoor", &E::DesertDoor)
        .field("DesertDoorExit", &E::DesertDoorExit)
        .field("SnowBrick", &E::SnowBrick)
        .field("SnowBrickWall", &E::SnowBrickWall)
        .field("SnowCreate01", &E::SnowCreate01)
        .field("Snowfile", &E::Snowfile)
        .field("SnowMiniCreate", &E::SnowMiniCreate)
        .field("SnowWallBorder", &E::SnowWallBorder)
        .field("DirtBrick", &E::DirtBrick)
        .field("GroundBrickWall", &E::GroundBrickWall)
        .field("CreateMesh", &E::CreateMesh)
        .field("fileMesh", &E::fileMesh)
        .field("MiniCreateMesh", &E::MiniCreateMesh)
        .field("WallborderMesh", &E::WallborderMesh)
        .field("DoorMesh", &E::DoorMesh)
        .field("DoorExitMesh1", &E::DoorExitMesh1)
        .stat("instance", &E::instance);
}

namespace {
void Dress(const Enviornment_Change::Renderers& list, const Enviornment_Change::MaterialRef& m) {
    for (auto& r : list)
        if (r) r->material = m;
}
}  // namespace

void Enviornment_Change::Awake() {
    instance = this;
    // The menu may have left the listener paused; the level's sounds must play.
    engine::AudioListener::pause = false;
    const int env = choice::Vonk_MenuScript::Env;
    if (env == 0) {
        Dress(DirtBrick, DesertBrick);
        Dress(GroundBrickWall, DesertBrickWall);
        Dress(CreateMesh, DesertCreate01);
        Dress(fileMesh, Desertfile);
        Dress(MiniCreateMesh, DesertMiniCreate);
        Dress(WallborderMesh, DesertWallBorder);
        Dress(DoorMesh, DesertDoor);
        Dress(DoorExitMesh1, DesertDoorExit);
    } else if (env == 1) {
        // Snow has no door materials: doors keep their authored look.
        Dress(DirtBrick, SnowBrick);
        Dress(GroundBrickWall, SnowBrickWall);
        Dress(CreateMesh, SnowCreate01);
        Dress(fileMesh, Snowfile);
        Dress(MiniCreateMesh, SnowMiniCreate);
        Dress(WallborderMesh, SnowWallBorder);
    }
}

}  // namespace game
