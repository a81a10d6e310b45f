#include "game/weapons/WeaponEffects.h"

#include "engine/physics/Collider.h"
#include "engine/render/Effects.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void WeaponEffects::Describe(engine::TypeInfo<WeaponEffects>& t) {
    t.base<engine::Behaviour>();
    ENGINE_DESCRIBE(t, EFFECTS_FIELDS);
}

namespace {

// The look of what was hit: the level's walls and props carry their renderer on the collider's
// object, the rigs on a child of it.
const engine::Material* MaterialOf(const engine::Collider& c) {
    const engine::GameObject* go = c.gameObject();
    const engine::MeshRenderer* r = go->GetComponent<engine::MeshRenderer>();
    if (!r) r = go->GetComponentInChildren<engine::MeshRenderer>();
    return r ? r->sharedMaterial() : nullptr;
}

}  // namespace

void WeaponEffects::ImpactEffects(const engine::RaycastHit& hit, bool flesh) {
    engine::Effects& effects = engine::Effects::Get();
    if (flesh) {
        ++bloodShown;
        effects.Impact(hit.point, hit.normal, engine::Surface::Flesh, {});
        return;
    }
    ++impactsShown;
    const engine::Collider* c = hit.collider.get();
    const engine::Material* m = c ? MaterialOf(*c) : nullptr;
    // Dust takes the surface's colour, paled: a painted door throws its paint, but as powder.
    constexpr engine::Color kPowder{0.75f, 0.7f, 0.62f, 1};
    const engine::Color surface = m ? m->color : kPowder;
    const engine::Color dust{(surface.r + kPowder.r) * 0.5f, (surface.g + kPowder.g) * 0.5f,
                             (surface.b + kPowder.b) * 0.5f, 1};
    effects.Impact(hit.point, hit.normal,
                   m && m->metal ? engine::Surface::Metal : engine::Surface::Dust, dust);
    if (c && !c->isTrigger) {
        ++marksLeft;
        effects.Mark(hit.point + hit.normal * 0.005f, hit.normal, markSize);
    }
}

void WeaponEffects::TracerEffect(const engine::Vector3& from, const engine::Vector3& to) {
    ++tracersShown;
    engine::Effects::Get().AddTracer(from, to);
}

}  // namespace game
