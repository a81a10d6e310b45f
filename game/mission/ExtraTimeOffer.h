#pragma once
// The failure panel's offer of 10 more seconds for a rewarded video. It is made only when the
// time ran out (a dead player has no use for time), it says when no video can be had and then
// offers nothing, and it gives the time only after the video has been shown and closed: the
// failure panel goes, the controls come back and the countdown restarts at 10 s with the game
// running. The video itself pays nothing; the offer keeps its word through its own buttons.
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/mission/Time_Manager.h"
#include "game/mission/Vonk_GameScript.h"

namespace game {

#define EXTRA_TIME_FIELDS(X)                                                                      \
    X(engine::Ref<Vonk_GameScript>, controller, {}) /* its FailPanel, RewadedPanel and Control */ \
    X(engine::Ref<Time_Manager>, timer, {})                                                       \
    X(engine::Ref<engine::GameObject>, offerButton, {}) /* on the failure panel */                \
    X(engine::Ref<engine::Button>, watchButton, {})     /* on the rewarded panel */               \
    X(engine::Ref<engine::Text>, status, {})            /* on the rewarded panel */

#define EXTRA_TIME_STATE(X) \
    X(bool, waiting, false) /* the video is up; the time comes when it closes */

class ExtraTimeOffer : public engine::Behaviour {
public:
    ENGINE_TYPE(ExtraTimeOffer);

    ENGINE_FIELDS(EXTRA_TIME_FIELDS)

    void Update() override;
    // The failure panel's button, after the controller's RewadedFunction: the panel of the
    // offer replaces the failure panel and a video is asked for if none is loaded.
    void Offer();
    void Watch();
    // Back to the failure panel, game time still stopped.
    void Decline();

private:
    void ShowStatus();
    void Grant();
    ENGINE_FIELDS(EXTRA_TIME_STATE)
};

}  // namespace game
