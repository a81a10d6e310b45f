#include "game/ads/AdsCalls.h"

#include "engine/core/Log.h"

namespace game::ads {

namespace {
Handler* g_handler = nullptr;
}

void SetHandler(Handler* handler) { g_handler = handler; }

void OnShowBannerTop() {
    if (g_handler)
        g_handler->OnShowBannerTop();
    else
        engine::Log("ads: top banner asked for (no ads manager)");
}

void OnShowInterstitial() {
    if (g_handler)
        g_handler->OnShowInterstitial();
    else
        engine::Log("ads: interstitial asked for (no ads manager)");
}

}  // namespace game::ads
