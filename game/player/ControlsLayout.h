#pragma once
// Puts the level's on-screen controls (the children of the panel it sits on) where the player
// arranged them (TouchLayout): each control's corner, place and size, its parts grown with it,
// and every image and label of it as see-through as chosen. It applies the layout when it
// starts and again whenever the stored layout changes, so the knob the stick moves meanwhile
// keeps its place.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

class ControlsLayout : public engine::Behaviour {
public:
    ENGINE_TYPE(ControlsLayout);

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // A control's parts as the level authored them.
    struct Part {
        engine::Ref<engine::RectTransform> rect;
        engine::Vector2 position, size;
    };
    struct Tint {
        engine::Ref<engine::Image> image;
        engine::Ref<engine::Text> text;
        float alpha;
        int fontSize;
    };
    struct Authored {
        std::string control;  // its entry in the layout
        engine::Ref<engine::RectTransform> rect;
        std::vector<Part> parts;  // below the control itself
        std::vector<Tint> tints;
    };

private:
    void Follow();
    void Apply();

    std::map<std::string, Authored> authored_;
    std::string applied_;           // the layout's signature when it was last applied
    std::optional<uint64_t> seen_;  // the store's change count when it was last looked at
};

}  // namespace game
