#pragma once
// A blast's effect object: when the blast shows it, it sets off the flash, fireball, smoke,
// debris, light and shake of Effects at its own position, in the look authored here.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/render/Effects.h"

namespace engine {

class BlastEffect : public Behaviour {
public:
    ENGINE_TYPE(BlastEffect);
    ENGINE_FIELDS(ENGINE_BLAST_LOOK)

    void OnEnable() override;
    BlastLook Look() const;
};

}  // namespace engine
