#pragma once
// What the simulated ads network puts on the screen, drawn over the game: each banner as a
// clearly marked placeholder of its size at its place, naming its size, position and ad unit;
// the interstitial or rewarded video over everything, closable once a short countdown has run
// (the whole video, for the rewarded one). A press on any of them is theirs.
//
// While a full-screen ad is up the game stands still, as a phone game does under another app:
// the desktop neither steps it nor feeds it input, and holds its sound; closing the ad gives
// back exactly that, so a pause or a muted listener from before the ad stays as it was.
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine::gl {
class UiPainter;
}

namespace app::desktop {

class AdsOverlay {
public:
    // Seconds an interstitial stays up before it can be closed.
    static constexpr float kInterstitialCountdown = 3.0f;

    void Draw(engine::gl::UiPainter& p, engine::Vector2 screen) const;
    // A press at `at` (screen pixels, y up). True when an ad took it: the close button closes
    // the full-screen ad, a press on an ad opens the advertiser's page.
    bool Press(engine::Vector2 at, engine::Vector2 screen) const;

    static bool FullScreenUp();
    // Once a frame: holds the game's sound while a full-screen ad is up and gives it back after.
    void HoldSound();

    // Where things stand, for the tests that look at pictures.
    static engine::Rect CloseButton(engine::Vector2 screen);
    static std::vector<engine::Rect> BannerRects(engine::Vector2 screen);
    static float SecondsToClose();

private:
    bool soundHeld_ = false;
    bool pausedBefore_ = false;
};

}  // namespace app::desktop
