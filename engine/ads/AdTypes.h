#pragma once
// The words the simulated ads network and its callers share: where a banner stands, how big
// it is, the events an ad reports, and what a rewarded video pays.
#include <functional>
#include <string>

namespace engine::ads {

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// "top", "bottom", "top-left", "top-right", "bottom-left", "bottom-right", "center".
const char* PositionName(AdPosition position);

struct AdSize {
    int width = 0;   // dp; ignored when fullWidth
    int height = 0;  // dp
    bool fullWidth = false;
    const char* name = "";

    static const AdSize Banner;           // 320 x 50
    static const AdSize MediumRectangle;  // 300 x 250
    static const AdSize SmartBanner;      // the screen's width x 50
};

// What an ad tells its owner, always on the main thread, a few frames after the cause.
struct AdEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;
    std::function<void()> closed;
    std::function<void()> leftApplication;
};

struct Reward {
    std::string type;
    double amount = 0;
};

// The rewarded video reports two more: playback started, and the reward earned.
struct RewardedEvents : AdEvents {
    std::function<void()> started;
    std::function<void(const Reward& reward)> rewarded;
};

}  // namespace engine::ads
