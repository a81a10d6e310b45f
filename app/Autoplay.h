#pragma once
// The player bot. It plays the level through the controls a player has, by the input mapping's
// action names: it reads what a player can see (the camera, rays, the navigation mesh, the HUD
// and its buttons), turns the view with the look axes, walks toward the enemies, holds "Fire"
// while the crosshair rests on an enemy, reloads, throws a grenade now and then, and presses the
// on-screen buttons that stand in its way (the cut scene's skip, the objective's OK).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {
class CharacterDamage;
class FPSPlayer;
class WeaponBehavior;
}  // namespace game

namespace engine {
class Transform;
}  // namespace engine

namespace app {

// What the bot's hands reach: the engine's input at once when it plays headless, the window's
// input door when it plays in the window, so that the session's recording holds what it did.
struct BotHands {
    std::function<void(std::string_view action, bool held)> button;
    std::function<void(std::string_view axis, float value)> axis;
    std::function<bool(std::string_view path)> click;
    static BotHands Direct();
};

// Presses the button at `path` when it is shown and pressable.
bool PressShownButton(std::string_view path);

class Autoplay {
public:
    // `say` receives the bot's own lines for the transcript ("skips the cut scene").
    explicit Autoplay(std::function<void(const std::string&)> say,
                      BotHands hands = BotHands::Direct());

    // Once a frame, before the frame reads its input.
    void Tick();
    // Lets go of every control it holds.
    void Release();

private:
    struct Target {
        game::CharacterDamage* enemy = nullptr;
        engine::Vector3 aim{0, 0, 0};
        float distance = 0;
        bool visible = false;
    };

    bool PressButton(const char* path);
    Target Choose(const engine::Vector3& eye);
    // The bodies of the soldiers on the scene, in its order, as a search of it would find them.
    std::vector<game::CharacterDamage*> Soldiers();
    void Engage(const Target& target, game::WeaponBehavior* weapon);
    void Approach(const Target& target);
    void Trigger(game::WeaponBehavior* weapon, float aimError);
    void Grenade(const Target& target);
    void KeepAmmo(game::WeaponBehavior* weapon);
    void Unstick(bool walking);
    // Turns the view toward `direction`; returns the angle left to turn, in degrees.
    float Look(const engine::Vector3& direction);
    bool CrosshairOnEnemy(float range, int mask) const;
    bool CrosshairOffSoldiers() const;
    void Hold(const char* action, bool held);
    void Press(const char* action);

    std::function<void(const std::string&)> say_;
    BotHands hands_;
    engine::Ref<game::FPSPlayer> player_;
    engine::Ref<engine::Transform> eye_;
    // Every soldier's body, shown or hidden, found again only once one came into the world
    // since: a search of every object each frame would cost more than the rest of the bot's frame.
    // One destroyed meanwhile reads as null, and the others keep the scene's order.
    std::vector<engine::Ref<game::CharacterDamage>> bodies_;
    uint64_t bodiesAt_ = ~uint64_t(0);  // Engine::Arrivals of bodies when they were found
    bool inPlay_ = false;  // past the objective's OK: no more panels stand in the way
    std::string pressed_;  // a button pressed for one frame, released at the next tick
    float nextPlan_ = 0;   // game time of the next path query
    engine::Vector3 waypoint_{0, 0, 0};
    bool hasWaypoint_ = false;
    float lastPress_ = -10;  // game time of the last press of a semi-automatic trigger
    bool nudging_ = false;   // glancing away so that a semi-automatic gun may fire again
    float nextGrenade_ = 8;  // game time before which no grenade is thrown
    float throwUntil_ = -1;  // "Throw Grenade" is held until then
    float throwPitch_ = 0;
    engine::Vector3 stuckFrom_{0, 0, 0};
    float stuckSince_ = 0, dodgeUntil_ = -1;
    int dodgeSide_ = 1;
};

}  // namespace app
