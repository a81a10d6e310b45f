/*
 * Sets off an explosion at the object's position whenever the component is enabled, its look
 * copied field by field from the component's own through the shared field list.
 */
#include "engine/render/BlastEffect.h"

#include "engine/core/Transform.h"

namespace engine {

#define ENGINE_COPY_LOOK(type, name, init) look.name = name;

void BlastEffect::Describe(TypeInfo<BlastEffect>& t) {
    t.base<Behaviour>();
    ENGINE_DESCRIBE(t, ENGINE_BLAST_LOOK);
}

BlastLook BlastEffect::Look() const {
    BlastLook look;
    ENGINE_BLAST_LOOK(ENGINE_COPY_LOOK)
    return look;
}

void BlastEffect::OnEnable() {
    Effects::Get().Explosion(transform()->position(), Look());
}

}  // namespace engine
