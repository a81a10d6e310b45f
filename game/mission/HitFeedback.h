#pragma once
// What every hit tells the player on the HUD: a marker at the crosshair for a hit (red for a
// kill, gold for a headshot kill), "+100" and a kill notice for each kill, a bar at the edge of
// the screen towards whoever shot him, and a red vignette with a heartbeat while his health is
// low. It only watches what the fight already records (the player's hit time, the last damage
// and its attacker, the mission's kill count, the headshot overlay), so nothing of the fight
// changes for it.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class FPSPlayer;

#define FEEDBACK_FIELDS(X)                                                                     \
    X(engine::Ref<FPSPlayer>, player, {})                                                      \
    X(engine::Ref<engine::Transform>, view, {})            /* the player's camera */           \
    X(std::vector<engine::Ref<engine::Image>>, marker, {}) /* its ticks round the crosshair */ \
    X(engine::Ref<engine::Text>, coins, {})                /* "+100" */                        \
    X(engine::Ref<engine::Text>, notice, {})               /* the kill notice */               \
    X(engine::Ref<engine::GameObject>, headshot, {})       /* the level's headshot overlay */  \
    /* Bars at the screen's edges, the shooter ahead, to the right, behind, to the left. */    \
    X(std::vector<engine::Ref<engine::GameObject>>, damageFrom, {})                            \
    X(std::vector<engine::Ref<engine::Image>>, vignette, {}) /* red bands along the edges */   \
    X(engine::Ref<engine::AudioSource>, heartbeat, {})                                         \
    X(float, markerSeconds, 0.3f) /* real time, as the notices below */                        \
    X(float, killSeconds, 1.5f)                                                                \
    X(float, damageSeconds, 1.2f)                                                              \
    X(float, lowHealth, 0.3f) /* of the 500-point display scale */

class HitFeedback : public engine::Behaviour {
public:
    ENGINE_TYPE(HitFeedback);
    ENGINE_FIELDS(FEEDBACK_FIELDS)

    // Which edge bar points at a shooter `degrees` to the right of the view (any angle).
    static int EdgeToward(float degrees);

    void Start() override;
    void Update() override;

private:
    void ShowHit(bool kill, bool head);
    void ShowKill(bool head);
    void ShowDamage();
    void ShowHealth();
    void Expire();

    float lastHit_ = 0, lastDamage_ = 0;
    int kills_ = 0;
    bool headWas_ = false;
    float markerUntil_ = -1, killUntil_ = -1, damageUntil_ = -1, beatAt_ = 0;
};

}  // namespace game
