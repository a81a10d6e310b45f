/*
 * Copies settings into the engine's static volume and quality fields, and works out look turn and
 * frame time on request.
 */
#include "game/settings/Applied.h"

#include "engine/audio/AudioSystem.h"
#include "engine/render/Quality.h"
#include "game/settings/Options.h"
#include "game/settings/Settings.h"

namespace game::settings {

namespace {

void Apply() {
    engine::AudioSystem::masterVolume = Value(opt::master);
    engine::AudioSystem::musicVolume = Value(opt::music);
    engine::AudioSystem::effectsVolume = Value(opt::effects);
    engine::RenderQuality::shadows = Whole(opt::shadows);
    engine::RenderQuality::detail = Whole(opt::detail);
}

}  // namespace

float Turn(const Setting& sensitivity, const Setting& invert) {
    return Value(sensitivity) * (On(invert) ? -1.0f : 1.0f);
}

float MinFrameSeconds() {
    constexpr float kRates[] = {30, 60, 120};
    const int cap = Whole(opt::frameCap);
    // Choice 1 gives 1/60 s; choice 3, UNLIMITED, lies past the table and gives 0.
    return cap >= 0 && cap < int(std::size(kRates)) ? 1.0f / kRates[cap] : 0.0f;
}

void Follow() {
    // Static, so the listener is registered on the first call only and stays registered after it
    // returns.
    static Subscription following = Listen([](const Setting&) { Apply(); });
    Apply();
}

}  // namespace game::settings
