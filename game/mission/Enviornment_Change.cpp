/*
 * Gives the level's listed renderers their environment materials in one pass when the component
 * awakes, chosen by the number the menu script holds. BuildMissionMap appends to the same surface
 * lists, so a generated renderer must be in its list before Awake runs; one added later keeps the
 * material it had.
 */
#include "game/mission/Enviornment_Change.h"

#include "engine/audio/AudioListener.h"
#include "game/progress/Choice.h"

namespace game {

void Enviornment_Change::Describe(engine::TypeInfo<Enviornment_Change>& t) {
    using E = Enviornment_Change;
    t.base<engine::Behaviour>().stat("instance", &E::instance);
    ENGINE_DESCRIBE(t, DESERT_MATERIALS);
    ENGINE_DESCRIBE(t, SNOW_MATERIALS);
    ENGINE_DESCRIBE(t, SURFACES);
}

namespace {
// Null entries are skipped, so a list may hold empty slots.
void Dress(const Enviornment_Change::Renderers& list, const Enviornment_Change::MaterialRef& m) {
    for (auto& r : list)
        if (r) r->material = m;
}
}  // namespace

void Enviornment_Change::Awake() {
    instance = this;
    // The menu may have left the listener paused; the level's sounds must play.
    engine::AudioListener::pause = false;
    // A value other than 0 or 1 matches neither branch and leaves each renderer as it is.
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
