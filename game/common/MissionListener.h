#pragma once
// What the combat layers tell the mission besides the kills, which bodies raise on
// LevelContext::kills: the player dead, a health pick-up taken, a grenade spent. The combat
// code sits below the mission and never includes it; the mission hands in its listener
// (LevelContext::Listen) when the game's types are registered, and until then nobody hears
// these reports.
namespace game {

class MissionListener {
public:
    virtual ~MissionListener() = default;
    virtual void PlayerDied() = 0;
    virtual void HealthPicked() = 0;
    virtual void GrenadeSpent() = 0;
};

}  // namespace game
