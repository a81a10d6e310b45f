/*
 * Launch stores the fuse and the game time, Update compares them each frame, and on expiry the
 * explosive takes damage equal to its remaining hit points.
 */
#include "game/weapons/GrenadeObject.h"

#include "engine/core/Time.h"
#include "game/damage/ExplosiveObject.h"

namespace game {

void GrenadeObject::Describe(engine::TypeInfo<GrenadeObject>& t) {
    t.base<engine::Behaviour>().op("Launch", &GrenadeObject::Launch);
    ENGINE_DESCRIBE(t, GRENADE_FIELDS);
}

void GrenadeObject::OnEnable() {
    if (!explosiveObj) explosiveObj = GetComponent<ExplosiveObject>();
    lit = false;
}

void GrenadeObject::Launch(float fuse) {
    fuseTime = fuse;
    launchTime = engine::Time::time;
    lit = true;
}

void GrenadeObject::Update() {
    if (!lit || engine::Time::time < launchTime + fuseTime) return;
    // Cleared before the damage goes out, so one launch sets it off once.
    lit = false;
    if (ExplosiveObject* explosive = explosiveObj.get())
        explosive->ApplyDamage(explosive->hitPoints > 0 ? explosive->hitPoints : 1);
}

}  // namespace game
