#pragma once
// The mission asks for ads at fixed points; the ads manager answers once it is in the scene.
// Until a handler is set the asks are only logged, so the mission never depends on ads.
namespace game::ads {

class Handler {
public:
    virtual ~Handler() = default;
    virtual void OnShowBannerTop() = 0;
    virtual void OnShowInterstitial() = 0;
};

void SetHandler(Handler* handler);
void OnShowBannerTop();
void OnShowInterstitial();

}  // namespace game::ads
