/*
 * Registers the image's fields for reflection; since fillAmount is a Clamped01, a value written to
 * it by name is also held in [0, 1].
 */
#include "engine/ui/Image.h"

namespace engine {

void Image::Describe(TypeInfo<Image>& t) {
    t.base<Behaviour>()
        .field("color", &Image::color)
        .field("sprite", &Image::sprite)
        .field("fillMethod", &Image::fillMethod)
        .field("fillAmount", &Image::fillAmount)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillClockwise", &Image::fillClockwise)
        .field("preserveAspect", &Image::preserveAspect)
        .field("raycastTarget", &Image::raycastTarget);
}

}  // namespace engine
