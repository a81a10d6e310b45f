#pragma once
// The one place the game talks to the ads SDK: it initialises it, keeps an interstitial loaded,
// shows and hides banners in four screen slots and offers a rewarded video. Every SDK event is
// only logged; no ad changes game state.
//
// Each scene carries a manager; the first one made serves the whole run (it is kept across
// scene loads, so its banners and interstitial stay in reach), and later ones pass their calls
// on to it, so a scene's own buttons can always name "AdsManager".
#include <memory>
#include <string>

#include "engine/ads/Sdk.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "game/ads/AdsCalls.h"

namespace game {

#define ADS_FIELDS(X)                                         \
    X(std::string, app_id, {})                                \
    X(std::string, Banner_id, {}) /* all four banner slots */ \
    X(std::string, interstial_id, {})                         \
    X(std::string, rewarded_id, {})                           \
    X(bool, test_ADs, false) /* banners and interstitials from the network's sample units */

class AdsManager : public engine::Behaviour, public ads::Handler {
public:
    ENGINE_TYPE(AdsManager);

    static inline engine::Ref<AdsManager> instance;

    // The game's account with the ads network (authored).
    ENGINE_FIELDS(ADS_FIELDS)

    // Banner slots: the handle stays after its banner is destroyed, until the slot is filled.
    std::shared_ptr<engine::ads::BannerView> bannerView;           // top, standard
    std::shared_ptr<engine::ads::BannerView> bannerViewtwo;        // bottom, standard
    std::shared_ptr<engine::ads::BannerView> bannerViewtwo1;       // top, smart
    std::shared_ptr<engine::ads::BannerView> bannerViewrectangle;  // a corner, rectangle
    std::shared_ptr<engine::ads::InterstitialAd> interstitial;
    engine::ads::RewardBasedVideoAd* rewardBasedVideo = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnShowBannerTop() override;
    void OnShowBannerbottom();
    void OnShowBannerSmart();
    void OnShowBannerRectanagleLeft();
    void OnShowBannerRectanagleRight();
    void Onbannerhidetop();
    void Onbannerhidebottom();
    void Onbannerhidesmart();
    void Onbannerrectanglehideleftright();
    void Hideall();
    void RequestInterstitial();
    void OnShowInterstitial() override;
    void RequestRewardBasedVideo() override;
    void ONShowRewardBasedVideo() override;
    engine::ads::AdRequest CreateAdRequest();

    ads::VideoStatus RewardedVideoStatus() override;
    bool FullScreenAdShowing() override;

    // Event handlers: one log line each.
    void HandleAdLoaded();
    void HandleAdFailedToLoad(const std::string& message);
    void HandleAdOpened();
    void HandleAdClosed();
    void HandleAdLeftApplication();
    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad(const std::string& message);
    void HandleInterstitialOpened();
    void HandleInterstitialClosed();
    void HandleInterstitialLeftApplication();
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoRewarded(const engine::ads::Reward& reward);
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoLeftApplication();

private:
    // The manager that serves the run: this one, or the first one made.
    AdsManager& Serving();
    // Runs the start-up once, for a call that comes before the first frame's Start.
    void EnsureStarted();
    void ShowBanner(std::shared_ptr<engine::ads::BannerView>& slot, engine::ads::AdSize size,
                    engine::ads::AdPosition position, bool destroyHeld);
    static void Hide(const std::shared_ptr<engine::ads::BannerView>& slot);
    engine::ads::AdEvents BannerEvents();
    bool started_ = false;
};

}  // namespace game
