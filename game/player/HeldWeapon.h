#pragma once
// The held weapon and the weapon rack as the player's vitals and walker see them. The weapons
// sit above the player and implement these, so the player calls its weapon without knowing the
// weapons' code.
#include "engine/core/GameObject.h"

namespace game {

class HeldWeapon {
public:
    virtual ~HeldWeapon() = default;

    virtual bool CanZoom() const = 0;
    virtual bool CanJumpZoom() const = 0;  // a jump is allowed while aiming down the sights
    virtual bool MeleeActive() const = 0;
    virtual bool Reloading() const = 0;
    // Aiming with a blocking weapon blocks instead (melee weapons).
    virtual bool ZoomIsBlock() const = 0;
    virtual bool HitCancelsBlock() const = 0;
    virtual bool OnlyBlockMelee() const = 0;
    virtual float BlockDefense() const = 0;   // share of the damage a block takes away
    virtual float BlockCoverage() const = 0;  // cosine of the blocked cone's half angle
    virtual float ShootStartTime() const = 0;
    virtual float FireRate() const = 0;  // s per shot
    // Starts a reload under the manual conditions; true when it did.
    virtual bool CheckForReload() = 0;
};

class WeaponRack : public engine::Behaviour {
public:
    ENGINE_TYPE(WeaponRack);
    // The weapon in the player's hands; null without one.
    virtual HeldWeapon* CurrentWeapon() const = 0;
};

}  // namespace game
