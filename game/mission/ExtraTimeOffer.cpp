/*
 * Runs the offer by polling: Update decides whether the offer button shows, refreshes the open
 * panel's status and, once Watch has set waiting, looks for the ad to be gone. Then Grant hands
 * over the time and play resumes; Decline leads back to the failure panel instead.
 */
#include "game/mission/ExtraTimeOffer.h"

#include "engine/core/Time.h"
#include "game/ads/AdsCalls.h"
#include "game/common/Show.h"

namespace game {

void ExtraTimeOffer::Describe(engine::TypeInfo<ExtraTimeOffer>& t) {
    t.base<engine::Behaviour>()
        .op("Offer", &ExtraTimeOffer::Offer)
        .op("Watch", &ExtraTimeOffer::Watch)
        .op("Decline", &ExtraTimeOffer::Decline);
    ENGINE_DESCRIBE(t, EXTRA_TIME_STATE);
    ENGINE_DESCRIBE(t, EXTRA_TIME_FIELDS);
}

void ExtraTimeOffer::Update() {
    Show(offerButton, Time_Manager::isTimeOver && !Vonk_GameScript::FailCaled);
    if (waiting) {
        if (!ads::FullScreenAdShowing()) Grant();
        return;
    }
    if (controller && controller->RewadedPanel && controller->RewadedPanel->activeInHierarchy())
        ShowStatus();
}

void ExtraTimeOffer::ShowStatus() {
    const ads::VideoStatus video = ads::RewardedVideoStatus();
    const char* text = video == ads::VideoStatus::Ready     ? "Watch a short video for 10 more seconds"
                       : video == ads::VideoStatus::Loading ? "Finding a video..."
                                                            : "No video is available right now";
    if (status) status->text = text;
    if (watchButton) {
        watchButton->gameObject()->SetActive(video != ads::VideoStatus::None);
        watchButton->interactable = video == ads::VideoStatus::Ready;
    }
}

void ExtraTimeOffer::Offer() {
    if (!controller) return;
    Show(controller->FailPanel, false);
    // Asked for before ShowStatus, so the text is picked from the status as it stands after the
    // request.
    if (ads::RewardedVideoStatus() == ads::VideoStatus::None) ads::RequestRewardBasedVideo();
    ShowStatus();
}

void ExtraTimeOffer::Watch() {
    if (ads::RewardedVideoStatus() != ads::VideoStatus::Ready) return;
    ads::ONShowRewardBasedVideo();
    // Stays false if no full-screen ad came up, so Update grants nothing for a video that did not
    // open.
    waiting = ads::FullScreenAdShowing();
}

void ExtraTimeOffer::Decline() {
    if (!controller) return;
    Show(controller->RewadedPanel, false);
    Show(controller->FailPanel, true);
}

void ExtraTimeOffer::Grant() {
    // Cleared before the null check, so a missing controller or timer drops the grant instead of
    // trying it again every frame.
    waiting = false;
    if (!controller || !timer) return;
    Show(controller->FailPanel, false);
    Show(controller->Control, true);
    // Comes before RewadedClose, so the countdown is restarted by the time the game runs again.
    timer->starton_failtime();
    controller->RewadedClose();  // hides the offer and lets game time run again
}

}  // namespace game
