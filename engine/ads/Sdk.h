#pragma once
// The ads SDK as game code calls it: initialisation, banner views, interstitials, the one
// rewarded-video object. The objects are handles into the simulated network (AdsNetwork.h);
// dropping a handle does not take its banner off the screen, only Destroy does.
#include <string>

#include "engine/ads/AdRequest.h"
#include "engine/ads/AdTypes.h"

namespace engine::ads {

struct AdsSdk {
    static void Initialize(const std::string& appId);
    // Pauses the app while a full-screen ad puts it in the background; acts on iOS only, so
    // here it is only remembered.
    static void SetiOSAppPauseOnBackground(bool pause);
};

class BannerView {
public:
    BannerView(const std::string& adUnitId, AdSize size, AdPosition position);
    void On(AdEvents events);
    void LoadAd(const AdRequest& request);
    void Destroy();
    int id() const { return id_; }

private:
    int id_;
};

class InterstitialAd {
public:
    explicit InterstitialAd(const std::string& adUnitId);
    void On(AdEvents events);
    void LoadAd(const AdRequest& request);
    bool IsLoaded() const;
    void Show();
    void Destroy();
    int id() const { return id_; }

private:
    int id_;
};

class RewardBasedVideoAd {
public:
    // The SDK's single rewarded-video object (one per run).
    static RewardBasedVideoAd& Instance();
    void On(RewardedEvents events);
    void LoadAd(const AdRequest& request, const std::string& adUnitId);
    bool IsLoaded() const;
    // A load was asked for and has not been answered yet.
    bool IsLoading() const;
    void Show();
    int id() const;
};

}  // namespace engine::ads
