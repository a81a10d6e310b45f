#pragma once
// The player's crosshair colour, size and opacity on a crosshair image: the colour replaces
// the authored one, the size and the opacity scale the authored size and alpha.
#include "engine/core/Component.h"
#include "game/settings/Settings.h"

namespace game {

class CrosshairStyle : public engine::Behaviour {
public:
    ENGINE_TYPE(CrosshairStyle);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply();

    engine::Vector2 size_{0, 0};  // as authored
    float alpha_ = 1;             // as authored
    settings::Subscription listening_;
};

}  // namespace game
