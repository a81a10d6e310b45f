/*
 * Draws the ads held by the ad network over the game and passes presses on to them. Drawing and
 * hit testing take their rectangles from the same functions, so a press lands on what is seen as
 * long as both are given the same screen size. Which ads are up, and for how long, is asked of the
 * network on each call; the state kept here is only what HoldSound needs to give the sound back.
 * HoldSound notices an ad opening or closing only when it is called, so it has to be called
 * regularly.
 */
#include "app/desktop/AdsOverlay.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/ads/AdsNetwork.h"
#include "engine/audio/AudioListener.h"
#include "engine/render/gl/UiPainter.h"

namespace app::desktop {

using engine::Color;
using engine::Rect;
using engine::Vector2;
using engine::ads::Ad;
using engine::ads::AdPosition;
using engine::ads::Network;

namespace {

// Ad sizes are in density-independent units; a landscape phone is about 400 of them tall.
float Density(Vector2 screen) { return std::max(0.5f, screen.y / 400.0f); }

// The y axis points up, so `top` is the screen height less the banner's. On a 1600 × 800 screen
// the density is 2: a 320 × 50 banner becomes 640 × 100, and at Top it sits at x 480, y 700.
Rect BannerRect(const Ad& ad, Vector2 screen) {
    const float d = Density(screen);
    const float w = ad.size.fullWidth ? screen.x : float(ad.size.width) * d;
    const float h = float(ad.size.height) * d;
    const float left = 0, right = screen.x - w, centre = (screen.x - w) * 0.5f;
    const float top = screen.y - h, bottom = 0, middle = (screen.y - h) * 0.5f;
    switch (ad.position) {
        case AdPosition::Top: return {centre, top, w, h};
        case AdPosition::Bottom: return {centre, bottom, w, h};
        case AdPosition::TopLeft: return {left, top, w, h};
        case AdPosition::TopRight: return {right, top, w, h};
        case AdPosition::BottomLeft: return {left, bottom, w, h};
        case AdPosition::BottomRight: return {right, bottom, w, h};
        case AdPosition::Center: return {centre, middle, w, h};
    }
    return {};
}

void Label(engine::gl::UiPainter& p, const Rect& r, const std::string& text, int size, Color c,
           float scale, bool bold = false) {
    engine::TextStyle style{c, size, bold, false};
    p.Glyphs(engine::gl::LayoutText({engine::TextRun{text, style}},
                                    {r, engine::TextAnchor::MiddleCenter, scale}, p.fonts()));
}

// The one source for how long an ad must stay up, shared by the countdown and the video's progress
// bar, so both finish together.
float CloseAfter(const Ad& ad) {
    return ad.kind == engine::ads::AdKind::RewardedVideo ? Network::Get().settings.videoSeconds
                                                         : AdsOverlay::kInterstitialCountdown;
}

const Color kAdFace{0.96f, 0.93f, 0.80f, 0.95f};
const Color kAdRim{0.85f, 0.55f, 0.10f, 1};
const Color kAdInk{0.25f, 0.18f, 0.05f, 1};

void DrawBanner(engine::gl::UiPainter& p, const Ad& ad, Vector2 screen) {
    const Rect r = BannerRect(ad, screen);
    // Borders, badge and text are measured in half units, so `s` is 1 on a screen 800 high.
    const float s = Density(screen) * 0.5f;
    p.Box(r, kAdFace);
    p.Box(r, kAdRim, 0, 3 * s);
    // 22 down from the top edge with a height of 18 leaves a gap of 4, the same as on the left.
    const Rect badge{r.x + 4 * s, r.y + r.height - 22 * s, 34 * s, 18 * s};
    p.Box(badge, kAdRim, 3 * s);
    Label(p, badge, "AD", 12, {1, 1, 1, 1}, s, true);
    const std::string what = fmt::format("{} · {}", ad.size.name, PositionName(ad.position));
    // 120 half units are 60 units of ad height: a banner 50 high gets the small text, one 250 high
    // the large.
    const bool tall = r.height > 120 * s;
    Label(p, {r.x, r.y + r.height * (tall ? 0.5f : 0.45f), r.width, r.height * 0.5f}, what,
          tall ? 22 : 16, kAdInk, s, true);
    Label(p, {r.x, r.y, r.width, r.height * 0.5f}, ad.unit, tall ? 16 : 13, kAdInk, s);
}

}  // namespace

bool AdsOverlay::FullScreenUp() { return Network::Get().FullScreen() != nullptr; }

Rect AdsOverlay::CloseButton(Vector2 screen) {
    const float d = Density(screen);
    // The button is 44 units square and starts 56 from the right and top edges, which leaves a
    // margin of 12. On a screen 800 high that is 88 pixels with a margin of 24.
    return {screen.x - 56 * d, screen.y - 56 * d, 44 * d, 44 * d};
}

std::vector<Rect> AdsOverlay::BannerRects(Vector2 screen) {
    std::vector<Rect> out;
    for (const Ad* ad : Network::Get().Banners()) out.push_back(BannerRect(*ad, screen));
    return out;
}

float AdsOverlay::SecondsToClose() {
    const Ad* ad = Network::Get().FullScreen();
    // Also 0 when no full-screen ad is up, so 0 alone doesn't mean that there is something to
    // close.
    return ad ? std::max(0.0f, CloseAfter(*ad) - Network::Get().FullScreenSeconds()) : 0;
}

void AdsOverlay::Draw(engine::gl::UiPainter& p, Vector2 screen) const {
    const Network& net = Network::Get();
    // Banners go first, so that the opaque backdrop of a full-screen ad covers them.
    for (const Ad* ad : net.Banners()) DrawBanner(p, *ad, screen);
    const Ad* full = net.FullScreen();
    if (!full) return;
    const float s = Density(screen) * 0.5f;
    const bool video = full->kind == engine::ads::AdKind::RewardedVideo;
    p.Box({0, 0, screen.x, screen.y}, {0.04f, 0.05f, 0.07f, 1});
    const Rect card{screen.x * 0.15f, screen.y * 0.2f, screen.x * 0.7f, screen.y * 0.6f};
    p.Box(card, kAdFace, 12 * s);
    p.Box(card, kAdRim, 12 * s, 4 * s);
    Label(p, {card.x, card.y + card.height * 0.62f, card.width, card.height * 0.25f},
          video ? "REWARDED VIDEO" : "INTERSTITIAL AD", 44, kAdInk, s, true);
    Label(p, {card.x, card.y + card.height * 0.45f, card.width, card.height * 0.15f},
          "a simulated ad: nothing is loaded from the network", 20, kAdInk, s);
    Label(p, {card.x, card.y + card.height * 0.30f, card.width, card.height * 0.15f}, full->unit,
          20, kAdInk, s);
    const float shown = net.FullScreenSeconds(), length = CloseAfter(*full);
    if (video) {
        const Rect bar{card.x + card.width * 0.1f, card.y + card.height * 0.12f,
                       card.width * 0.8f, 14 * s};
        p.Box(bar, {0, 0, 0, 0.25f}, 7 * s);
        // Capped at the full width because the ad stays up after its time until it is closed. At
        // 15 of 30 seconds the bar is half full.
        p.Box({bar.x, bar.y, bar.width * std::min(1.0f, shown / length), bar.height}, kAdRim,
              7 * s);
    }
    const Rect close = CloseButton(screen);
    const float left = SecondsToClose();
    p.Disc(close.center(), close.width * 0.5f, {1, 1, 1, left > 0 ? 0.35f : 0.9f});
    // Rounded up, so 4.2 seconds left show as 5 and the count never reads 0. The X appears exactly
    // when Press would accept the close.
    Label(p, close, left > 0 ? fmt::format("{}", int(std::ceil(left))) : "X", 22,
          {0.05f, 0.05f, 0.05f, 1}, s, true);
}

bool AdsOverlay::Press(Vector2 at, Vector2 screen) const {
    Network& net = Network::Get();
    if (const Ad* full = net.FullScreen()) {
        if (CloseButton(screen).Contains(at)) {
            // A press on the button before the time is up is swallowed: it neither closes the ad
            // nor counts as a click on it.
            if (SecondsToClose() <= 0) net.CloseFullScreen();
        } else {
            net.Click(full->id);
        }
        return true;  // nothing under a full-screen ad can be reached
    }
    const auto banners = net.Banners();
    // Goes backwards because later banners are drawn over earlier ones: where two overlap, the one
    // on top gets the press, and only that one.
    for (auto it = banners.rbegin(); it != banners.rend(); ++it) {
        if (!BannerRect(**it, screen).Contains(at)) continue;
        net.Click((*it)->id);
        return true;
    }
    return false;
}

// Acts only when an ad appears or goes away. Saving the pause flag on each call would, from the
// second call on, record the `true` set here and leave the sound off for good. A game that was
// already paused before the ad stays paused after it.
void AdsOverlay::HoldSound() {
    const bool up = FullScreenUp();
    if (up && !soundHeld_) {
        soundHeld_ = true;
        pausedBefore_ = engine::AudioListener::pause;
        engine::AudioListener::pause = true;
    } else if (!up && soundHeld_) {
        soundHeld_ = false;
        engine::AudioListener::pause = pausedBefore_;
    }
}

}  // namespace app::desktop
