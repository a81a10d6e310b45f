/*
 * Describes the rig's type with Component as its base and no fields.
 */
#include "engine/physics/BodyRig.h"

namespace engine {

void BodyRig::Describe(TypeInfo<BodyRig>& t) {
    t.base<Component>();
}

}  // namespace engine
