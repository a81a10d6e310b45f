#pragma once
// The mission and the menus ask for ads at fixed points; the ads manager answers once it is
// in the scene. Until a handler is set the asks are only logged, so nothing depends on ads.
namespace game::ads {

enum class VideoStatus { None, Loading, Ready };

class Handler {
public:
    virtual ~Handler() = default;
    virtual void OnShowBannerTop() = 0;
    virtual void OnShowInterstitial() = 0;
    virtual void RequestRewardBasedVideo() = 0;
    virtual void ONShowRewardBasedVideo() = 0;
    virtual VideoStatus RewardedVideoStatus() = 0;
    // An interstitial or a rewarded video covers the screen.
    virtual bool FullScreenAdShowing() = 0;
};

void SetHandler(Handler* handler);
// Clears the handler only if it is still `handler`.
void ClearHandler(Handler* handler);

void OnShowBannerTop();
void OnShowInterstitial();
void RequestRewardBasedVideo();
void ONShowRewardBasedVideo();
VideoStatus RewardedVideoStatus();
bool FullScreenAdShowing();

}  // namespace game::ads
