/*
 * Forwards the SDK-style objects to the single Network. A banner or interstitial creates its
 * network ad on construction and then holds nothing but its id, so copies of a handle act on the
 * same ad. The rewarded video holds no id and asks the network for one on each call.
 */
#include "engine/ads/Sdk.h"

#include "engine/ads/AdsNetwork.h"

namespace engine::ads {

namespace {
Network& Net() { return Network::Get(); }

// Replaces the whole set of handlers, so callbacks from an earlier On are lost. An unknown id is
// ignored.
void SetEvents(int id, RewardedEvents events) {
    if (Ad* ad = Net().Find(id)) ad->events = std::move(events);
}

bool Loaded(int id) {
    const Ad* ad = Net().Find(id);
    return ad && !ad->destroyed && ad->load == Ad::Load::Loaded;
}
}  // namespace

void AdsSdk::Initialize(const std::string& appId) { Net().Initialize(appId); }
void AdsSdk::SetiOSAppPauseOnBackground(bool pause) { Net().SetPauseOnBackground(pause); }

BannerView::BannerView(const std::string& adUnitId, AdSize size, AdPosition position)
    : id_(Net().Create(AdKind::Banner, adUnitId, size, position)) {}
// The two empty braces are the started and rewarded handlers, which a banner does not use.
void BannerView::On(AdEvents events) { SetEvents(id_, {std::move(events), {}, {}}); }
// The empty unit tells Load to keep the one given at construction.
void BannerView::LoadAd(const AdRequest& request) { Net().Load(id_, request, ""); }
void BannerView::Destroy() { Net().Destroy(id_); }

InterstitialAd::InterstitialAd(const std::string& adUnitId)
    : id_(Net().Create(AdKind::Interstitial, adUnitId)) {}
void InterstitialAd::On(AdEvents events) { SetEvents(id_, {std::move(events), {}, {}}); }
void InterstitialAd::LoadAd(const AdRequest& request) { Net().Load(id_, request, ""); }
bool InterstitialAd::IsLoaded() const { return Loaded(id_); }
// A refused show is not reported here, so check IsLoaded first.
void InterstitialAd::Show() { Net().Show(id_); }
void InterstitialAd::Destroy() { Net().Destroy(id_); }

RewardBasedVideoAd& RewardBasedVideoAd::Instance() {
    // Lives across runs, which works because it stores no state of its own.
    static RewardBasedVideoAd video;
    return video;
}

// The network forgets every ad at a run's end, so the one video is found (or made) anew.
int RewardBasedVideoAd::id() const {
    return Net().RewardedVideo();
}

void RewardBasedVideoAd::On(RewardedEvents events) { SetEvents(id(), std::move(events)); }
void RewardBasedVideoAd::LoadAd(const AdRequest& request, const std::string& adUnitId) {
    Net().Load(id(), request, adUnitId);
}
bool RewardBasedVideoAd::IsLoaded() const { return Loaded(id()); }
bool RewardBasedVideoAd::IsLoading() const {
    const Ad* ad = Net().Find(id());
    return ad && ad->load == Ad::Load::Loading;
}
void RewardBasedVideoAd::Show() { Net().Show(id()); }

}  // namespace engine::ads
