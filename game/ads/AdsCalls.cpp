/*
 * Passes ad requests from game code to whichever handler is set. Without one, requests are logged
 * through Ask, while the two status questions quietly answer None or false.
 */
#include "game/ads/AdsCalls.h"

#include "engine/core/Log.h"

namespace game::ads {

namespace {
// Not owned: a handler has to clear itself before it is destroyed, as AdsManager does in
// OnDestroy.
Handler* g_handler = nullptr;

template <typename F>
auto Ask(const char* what, F&& call) {
    if (g_handler) return call(*g_handler);
    engine::Log("ads: {} asked for (no ads manager)", what);
    // decltype does not evaluate its operand, so the null handler is not touched; for a void call
    // this returns void().
    return decltype(call(*g_handler))();
}
}  // namespace

void SetHandler(Handler* handler) { g_handler = handler; }

void ClearHandler(Handler* handler) {
    if (g_handler == handler) g_handler = nullptr;
}

void OnShowBannerTop() {
    Ask("top banner", [](Handler& h) { h.OnShowBannerTop(); });
}

void OnShowInterstitial() {
    Ask("interstitial", [](Handler& h) { h.OnShowInterstitial(); });
}

void RequestRewardBasedVideo() {
    Ask("rewarded video load", [](Handler& h) { h.RequestRewardBasedVideo(); });
}

void ONShowRewardBasedVideo() {
    Ask("rewarded video", [](Handler& h) { h.ONShowRewardBasedVideo(); });
}

VideoStatus RewardedVideoStatus() {
    return g_handler ? g_handler->RewardedVideoStatus() : VideoStatus::None;
}

bool FullScreenAdShowing() { return g_handler && g_handler->FullScreenAdShowing(); }

}  // namespace game::ads
