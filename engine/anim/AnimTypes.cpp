/*
 * Registers Animator and Animation by requesting the type of each.
 */
#include "engine/anim/AnimTypes.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"

namespace engine {

void RegisterAnimTypes() {
    TypeOf<Animator>();
    TypeOf<Animation>();
}

}  // namespace engine
