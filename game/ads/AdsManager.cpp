/*
 * Carries out the game's ad requests on the ads SDK and logs the events that come back. Game code
 * arrives through the handler that Awake sets, and scene buttons through the operations named in
 * Describe. Show, hide and load requests are first passed on to the serving manager; those that
 * show an ad or load the video then make sure the SDK is started. After that they act on a banner
 * slot, the one interstitial or the SDK's shared rewarded video.
 */
#include "game/ads/AdsManager.h"

#include <fmt/format.h>

#include "engine/ads/AdsNetwork.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

using engine::Log;
using engine::Ref;
using engine::ads::AdPosition;
using engine::ads::AdSize;

namespace {
// The ads network's public sample units, which always fill and never pay.
constexpr const char* kSampleBanner = "ca-app-pub-3940256099942544/6300978111";
constexpr const char* kSampleInterstitial = "ca-app-pub-3940256099942544/1033173712";

// A handler that is dropped if its manager has gone (the run ended under a pending event).
template <typename... Args>
auto To(AdsManager* manager, void (AdsManager::*handler)(Args...)) {
    // Holds a Ref, not the bare pointer, so the test inside can tell whether the manager still
    // exists when the event comes. Args follow the member function: HandleAdLoaded gives a
    // callable without arguments, HandleAdFailedToLoad one that takes a const std::string&.
    return [self = Ref<AdsManager>(manager), handler](Args... args) {
        if (self) (self.get()->*handler)(args...);
    };
}
}  // namespace

void AdsManager::Describe(engine::TypeInfo<AdsManager>& t) {
    t.base<engine::Behaviour>()
        .op("OnShowBannerTop", &AdsManager::OnShowBannerTop)
        .op("OnShowBannerbottom", &AdsManager::OnShowBannerbottom)
        .op("OnShowBannerSmart", &AdsManager::OnShowBannerSmart)
        .op("OnShowBannerRectanagleLeft", &AdsManager::OnShowBannerRectanagleLeft)
        .op("OnShowBannerRectanagleRight", &AdsManager::OnShowBannerRectanagleRight)
        .op("Onbannerhidetop", &AdsManager::Onbannerhidetop)
        .op("Onbannerhidebottom", &AdsManager::Onbannerhidebottom)
        .op("Onbannerhidesmart", &AdsManager::Onbannerhidesmart)
        .op("Onbannerrectanglehideleftright", &AdsManager::Onbannerrectanglehideleftright)
        .op("Hideall", &AdsManager::Hideall)
        .op("RequestInterstitial", &AdsManager::RequestInterstitial)
        .op("OnShowInterstitial", &AdsManager::OnShowInterstitial)
        .op("RequestRewardBasedVideo", &AdsManager::RequestRewardBasedVideo)
        .op("ONShowRewardBasedVideo", &AdsManager::ONShowRewardBasedVideo)
        .stat("instance", &AdsManager::instance);
    // Describes the ids and test_ADs from the same ADS_FIELDS list that declares them, so a new
    // authored field is added in that list only.
    ENGINE_DESCRIBE(t, ADS_FIELDS);
}

// A later manager returns before it is kept across loads or set as handler, so it stays with its
// scene and only passes calls on. If the earlier manager has gone, the Ref tests false and this
// one takes over.
void AdsManager::Awake() {
    if (instance && instance.get() != this) return;  // the first manager serves the run
    instance = this;
    engine::Engine::Current().DontDestroyOnLoad(gameObject());
    ads::SetHandler(this);
}

void AdsManager::OnDestroy() {
    // Runs for managers that never served too; ClearHandler ignores those, so unloading their
    // scene does not cut off the serving one.
    ads::ClearHandler(this);
}

// Falls back to this manager while none has claimed the run.
AdsManager& AdsManager::Serving() {
    return instance ? *instance : *this;
}

void AdsManager::Start() {
    // A manager that does not serve must not start up, or it would initialise the SDK again and
    // load an interstitial of its own.
    if (&Serving() == this) EnsureStarted();
}

void AdsManager::EnsureStarted() {
    if (started_) return;
    // Set before the work, so a call that comes back here during start-up returns at once.
    started_ = true;
    // Must come before RequestInterstitial below, which reads interstial_id. app_id and
    // rewarded_id stay as authored in test mode.
    if (test_ADs) {
        Banner_id = kSampleBanner;
        interstial_id = kSampleInterstitial;
    }
    engine::ads::AdsSdk::SetiOSAppPauseOnBackground(true);
    engine::ads::AdsSdk::Initialize(app_id);
    // The SDK's shared instance, not owned. The member is null until this line, which is why the
    // video requests call EnsureStarted first.
    rewardBasedVideo = &engine::ads::RewardBasedVideoAd::Instance();
    engine::ads::RewardedEvents video;
    video.loaded = To(this, &AdsManager::HandleRewardBasedVideoLoaded);
    video.failedToLoad = To(this, &AdsManager::HandleRewardBasedVideoFailedToLoad);
    video.opening = To(this, &AdsManager::HandleRewardBasedVideoOpened);
    video.started = To(this, &AdsManager::HandleRewardBasedVideoStarted);
    video.rewarded = To(this, &AdsManager::HandleRewardBasedVideoRewarded);
    video.closed = To(this, &AdsManager::HandleRewardBasedVideoClosed);
    video.leftApplication = To(this, &AdsManager::HandleRewardBasedVideoLeftApplication);
    // Attached before this manager loads any video, so the first load's events are logged too.
    rewardBasedVideo->On(std::move(video));
    RequestInterstitial();
}

// Built anew for each load; a change here reaches banners, interstitial and video alike.
engine::ads::AdRequest AdsManager::CreateAdRequest() {
    return engine::ads::AdRequest::Builder()
        .AddTestDevice("SIMULATOR")
        .AddTestDevice("9208571577CEAEFD4631139226CFAFAE")
        .AddKeyword("game")
        .TagForChildDirectedTreatment(false)
        .AddExtra("color_bg", "9B30FF")
        .Build();
}

// ---- banners ----

engine::ads::AdEvents AdsManager::BannerEvents() {
    // Filled by position. Four of the five handlers have the same signature, so two swapped
    // entries would still compile and log the wrong event. RequestInterstitial fills its list the
    // same way.
    return {To(this, &AdsManager::HandleAdLoaded), To(this, &AdsManager::HandleAdFailedToLoad),
            To(this, &AdsManager::HandleAdOpened), To(this, &AdsManager::HandleAdClosed),
            To(this, &AdsManager::HandleAdLeftApplication)};
}

void AdsManager::ShowBanner(std::shared_ptr<engine::ads::BannerView>& slot, AdSize size,
                            AdPosition position, bool destroyHeld) {
    // Has to come before Banner_id is used, since start-up may replace it with the sample unit.
    EnsureStarted();
    // Must happen before the slot is overwritten, while the handle still leads to the old banner.
    if (destroyHeld) Hide(slot);
    // Replacing the handle does not take the older banner down: it stays on screen, out of
    // the manager's reach.
    slot = std::make_shared<engine::ads::BannerView>(Banner_id, size, position);
    slot->On(BannerEvents());
    slot->LoadAd(CreateAdRequest());
}

void AdsManager::Hide(const std::shared_ptr<engine::ads::BannerView>& slot) {
    // The handle stays in its slot, so only a slot that was never filled is skipped here.
    if (slot) slot->Destroy();
}

void AdsManager::OnShowBannerTop() {
    // The hand-over used by the requests below. On the serving manager Serving() gives that
    // manager itself, so a call is passed on once at most and then does its work.
    if (AdsManager& m = Serving(); &m != this) return m.OnShowBannerTop();
    // The one caller that passes false, so Onbannerhidetop reaches just the newest top banner.
    ShowBanner(bannerView, AdSize::Banner, AdPosition::Top, false);
}

void AdsManager::OnShowBannerbottom() {
    if (AdsManager& m = Serving(); &m != this) return m.OnShowBannerbottom();
    ShowBanner(bannerViewtwo, AdSize::Banner, AdPosition::Bottom, true);
}

void AdsManager::OnShowBannerSmart() {
    if (AdsManager& m = Serving(); &m != this) return m.OnShowBannerSmart();
    ShowBanner(bannerViewtwo1, AdSize::SmartBanner, AdPosition::Top, true);
}

void AdsManager::OnShowBannerRectanagleLeft() {
    if (AdsManager& m = Serving(); &m != this) return m.OnShowBannerRectanagleLeft();
    ShowBanner(bannerViewrectangle, AdSize::MediumRectangle, AdPosition::TopLeft, true);
}

void AdsManager::OnShowBannerRectanagleRight() {
    if (AdsManager& m = Serving(); &m != this) return m.OnShowBannerRectanagleRight();
    // Shares its slot with the left rectangle: showing one takes the other down, and a single hide
    // call serves both.
    ShowBanner(bannerViewrectangle, AdSize::MediumRectangle, AdPosition::BottomRight, true);
}

void AdsManager::Onbannerhidetop() {
    if (AdsManager& m = Serving(); &m != this) return m.Onbannerhidetop();
    Hide(bannerView);
}

void AdsManager::Onbannerhidebottom() {
    if (AdsManager& m = Serving(); &m != this) return m.Onbannerhidebottom();
    Hide(bannerViewtwo);
}

void AdsManager::Onbannerhidesmart() {
    if (AdsManager& m = Serving(); &m != this) return m.Onbannerhidesmart();
    Hide(bannerViewtwo1);
}

void AdsManager::Onbannerrectanglehideleftright() {
    if (AdsManager& m = Serving(); &m != this) return m.Onbannerrectanglehideleftright();
    Hide(bannerViewrectangle);
}

void AdsManager::Hideall() {}

// ---- interstitial ----

void AdsManager::RequestInterstitial() {
    if (AdsManager& m = Serving(); &m != this) return m.RequestInterstitial();
    // Replaces the interstitial with a new object, unlike OnShowInterstitial, which loads the same
    // one again.
    if (interstitial) interstitial->Destroy();
    interstitial = std::make_shared<engine::ads::InterstitialAd>(interstial_id);
    interstitial->On({To(this, &AdsManager::HandleInterstitialLoaded),
                      To(this, &AdsManager::HandleInterstitialFailedToLoad),
                      To(this, &AdsManager::HandleInterstitialOpened),
                      To(this, &AdsManager::HandleInterstitialClosed),
                      To(this, &AdsManager::HandleInterstitialLeftApplication)});
    interstitial->LoadAd(CreateAdRequest());
}

void AdsManager::OnShowInterstitial() {
    if (AdsManager& m = Serving(); &m != this) return m.OnShowInterstitial();
    // Start-up makes the interstitial, so after this line the pointer can be used without a null
    // test.
    EnsureStarted();
    if (interstitial->IsLoaded()) interstitial->Show();
    // Shown or not, the same interstitial loads again: the cycle never stops on a failure.
    interstitial->LoadAd(CreateAdRequest());
}

// ---- rewarded video ----

void AdsManager::RequestRewardBasedVideo() {
    if (AdsManager& m = Serving(); &m != this) return m.RequestRewardBasedVideo();
    EnsureStarted();
    // The unit id goes in with each load, because the video object is shared and not made for one
    // unit.
    rewardBasedVideo->LoadAd(CreateAdRequest(), rewarded_id);
}

void AdsManager::ONShowRewardBasedVideo() {
    if (AdsManager& m = Serving(); &m != this) return m.ONShowRewardBasedVideo();
    EnsureStarted();
    // A request that comes too early is logged and not queued. This method starts no load, so the
    // next video needs another RequestRewardBasedVideo.
    if (rewardBasedVideo->IsLoaded())
        rewardBasedVideo->Show();
    else
        Log("Reward based video ad is not ready yet");
}

ads::VideoStatus AdsManager::RewardedVideoStatus() {
    // Asks the SDK's instance and not the member, which is null before start-up. Loaded is tested
    // first, so Ready wins over Loading.
    auto& video = engine::ads::RewardBasedVideoAd::Instance();
    return video.IsLoaded()    ? ads::VideoStatus::Ready
           : video.IsLoading() ? ads::VideoStatus::Loading
                               : ads::VideoStatus::None;
}

bool AdsManager::FullScreenAdShowing() {
    // Asks the network what covers the screen, so the answer does not rest on the opened and
    // closed events below.
    return engine::ads::Network::Get().FullScreen() != nullptr;
}

// ---- events ----

void AdsManager::HandleAdLoaded() { Log("HandleAdLoaded event received"); }
void AdsManager::HandleAdFailedToLoad(const std::string& message) {
    Log("HandleFailedToReceiveAd event received with message: " + message);
}
void AdsManager::HandleAdOpened() { Log("HandleAdOpened event received"); }
void AdsManager::HandleAdClosed() { Log("HandleAdClosed event received"); }
void AdsManager::HandleAdLeftApplication() { Log("HandleAdLeftApplication event received"); }

void AdsManager::HandleInterstitialLoaded() { Log("HandleInterstitialLoaded event received"); }
void AdsManager::HandleInterstitialFailedToLoad(const std::string& message) {
    Log("HandleInterstitialFailedToLoad event received with message: " + message);
}
void AdsManager::HandleInterstitialOpened() { Log("HandleInterstitialOpened event received"); }
void AdsManager::HandleInterstitialClosed() { Log("HandleInterstitialClosed event received"); }
void AdsManager::HandleInterstitialLeftApplication() {
    Log("HandleInterstitialLeftApplication event received");
}

void AdsManager::HandleRewardBasedVideoLoaded() {
    Log("HandleRewardBasedVideoLoaded event received");
}
void AdsManager::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    Log("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}
void AdsManager::HandleRewardBasedVideoOpened() {
    Log("HandleRewardBasedVideoOpened event received");
}
void AdsManager::HandleRewardBasedVideoStarted() {
    Log("HandleRewardBasedVideoStarted event received");
}
void AdsManager::HandleRewardBasedVideoRewarded(const engine::ads::Reward& reward) {
    // Amount, then type: a reward of 10 "coins" ends the line with "for 10 coins". Nothing is
    // granted here.
    Log(fmt::format("HandleRewardBasedVideoRewarded event received for {} {}", reward.amount,
                    reward.type));
}
void AdsManager::HandleRewardBasedVideoClosed() {
    Log("HandleRewardBasedVideoClosed event received");
}
void AdsManager::HandleRewardBasedVideoLeftApplication() {
    Log("HandleRewardBasedVideoLeftApplication event received");
}

}  // namespace game
