#pragma once
// The physics layers, the masks built from them and the tags of the level scene, named once.
// Content files carry the same numbers ("layer": 13) and names ("tag": "HitBox").
namespace game {

namespace layers {
inline constexpr int Scenery = 0;
inline constexpr int Breakable = 1;
inline constexpr int IgnoreRaycast = 2;
inline constexpr int UI = 5;
inline constexpr int SoldierSightSpare = 10;  // in the soldiers' sight; nothing here is on it
inline constexpr int Player = 11;
inline constexpr int Enemies = 13;  // enemy bodies and their hit zones
inline constexpr int Water = 18;
inline constexpr int Lean = 20;  // the player's lean collider
}  // namespace layers

// A mask of the given layers, for the physics queries.
template <typename... Layer>
constexpr int MaskOf(Layer... layer) {
    return ((1 << layer) | ...);
}

namespace masks {
using namespace layers;
// What enemies see and shoot through.
inline constexpr int SoldierSight = MaskOf(Scenery, SoldierSightSpare, Player, Enemies, Lean);
inline constexpr int Bullets = MaskOf(Scenery, Breakable, Enemies, Water);
inline constexpr int BulletsBelowWater = MaskOf(Scenery, Breakable, Enemies);
inline constexpr int Blast = MaskOf(Scenery, Breakable, Player, Enemies);
inline constexpr int DeadBodyPush = MaskOf(Enemies);
// What the walker's head and body bump into: all but itself and what rays ignore.
inline constexpr int WalkerClip = ~MaskOf(IgnoreRaycast, Player, Lean);
static_assert(SoldierSight == 0x102c01);
}  // namespace masks

namespace tags {
inline constexpr const char* HitBox = "HitBox";  // enemy hit zones
inline constexpr const char* Flesh = "Flesh";    // bodies
inline constexpr const char* Player = "Player";
inline constexpr const char* Water = "Water";  // water surfaces
}  // namespace tags

}  // namespace game
