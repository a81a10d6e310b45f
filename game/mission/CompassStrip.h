#pragma once
// The compass strip at the top of the HUD: the headings ahead of the player, a mark for each
// soldier he knows of, and, until he first meets one, a marker toward where the mission's
// soldiers are (pinned to the strip's end on the side to turn to when they are behind him).
// A soldier is known while he sees, hears or shoots at the player, or while the player has him
// in view; once lost, his mark stays where he was last known and fades. Like the rest of the
// HUD it only reads the fight.
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

class AI;
class NPCRegistry;

#define COMPASS_FIELDS(X)                                                                          \
    X(engine::Ref<engine::Camera>, view, {}) /* the player's camera */                             \
    X(engine::Ref<NPCRegistry>, soldiers, {})                                                      \
    X(engine::Ref<engine::RectTransform>, strip, {}) /* what follows is placed across its width */ \
    X(std::vector<engine::Ref<engine::Text>>, headings, {}) /* N, NE, E, ... clockwise from N */   \
    X(std::vector<engine::Ref<engine::Image>>, marks, {}) /* one per soldier known */              \
    X(engine::Ref<engine::Text>, action, {}) /* toward the soldiers until the first is met */      \
    X(float, spanDegrees, 180)  /* the strip's width, centred on the view */                       \
    X(float, viewRange, 45)     /* m: a soldier in view nearer than this is noticed */             \
    X(float, fadeSeconds, 3)    /* game time a lost soldier's mark takes to fade */                \
    X(float, checkSeconds, 0.2f) /* game time between two looks round */

class CompassStrip : public engine::Behaviour {
public:
    ENGINE_TYPE(CompassStrip);

    ENGINE_FIELDS(COMPASS_FIELDS)

    // Where a bearing `degrees` to the right of the view falls across a strip showing `span`
    // degrees: a share of its width from the centre, -0.5 to 0.5; none when it is off the strip.
    static std::optional<float> Across(float degrees, float span);

    void Update() override;

private:
    struct Contact {
        engine::Ref<AI> soldier;
        engine::Vector3 at;  // where he was last known
        float lastKnown;     // game time
    };
    void LookRound();
    bool Aware(const AI& ai) const;
    bool InView(const AI& ai) const;
    void Place(engine::Component* c, std::optional<float> across) const;
    void DrawHeadings(float yaw);
    void DrawMarks();
    void DrawAction();

    std::vector<Contact> contacts_;
    std::unordered_map<const AI*, size_t> placeOf_;  // LookRound's index of contacts_
    float nextLook_ = 0;
    bool met_ = false;
};

}  // namespace game
