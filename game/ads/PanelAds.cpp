/*
 * Turns three panels' enable and disable callbacks into calls on the one AdsManager. Each callback
 * goes through Ask, which looks the manager up afresh, so no panel keeps a pointer that could go
 * stale. The panels hold no state of their own, and their requests are sent again at each enable.
 */
#include "game/ads/PanelAds.h"

#include "engine/core/Log.h"
#include "game/ads/AdsManager.h"

namespace game {

namespace {

// A panel hidden while the run ends may outlive the manager; only a shown one says so.
template <typename... Ops>
void Ask(const char* panel, bool shown, Ops... ops) {
    AdsManager* m = AdsManager::instance.get();
    if (!m) {
        if (shown) engine::Log("{}: no ads manager in the run", panel);
        return;
    }
    (((*m).*ops)(), ...);
}

// The fold in Ask runs its calls left to right, so the top banner is hidden before the
// interstitial and then the rectangle are asked for.
void PanelShown(const char* panel) {
    Ask(panel, true, &AdsManager::Onbannerhidetop, &AdsManager::OnShowInterstitial,
        &AdsManager::OnShowBannerRectanagleRight);
}

void PanelHidden(const char* panel) { Ask(panel, false, &AdsManager::Onbannerrectanglehideleftright); }

}  // namespace

void loadingad::Describe(engine::TypeInfo<loadingad>& t) { t.base<engine::Behaviour>(); }
void loadingad::OnEnable() { PanelShown("loadingad"); }
void loadingad::OnDisable() { PanelHidden("loadingad"); }

void panelad::Describe(engine::TypeInfo<panelad>& t) { t.base<engine::Behaviour>(); }
void panelad::OnEnable() { PanelShown("panelad"); }
void panelad::OnDisable() { PanelHidden("panelad"); }

void splashad::Describe(engine::TypeInfo<splashad>& t) { t.base<engine::Behaviour>(); }
void splashad::OnEnable() { Ask("splashad", true, &AdsManager::OnShowBannerRectanagleRight); }
void splashad::OnDisable() { PanelHidden("splashad"); }

}  // namespace game
