/*
 * Runs HoldSound on each turn, ahead of the branch, so that both the arrival of a full-screen ad
 * and its end reach the sound.
 */
#include "app/desktop/WindowStep.h"

#include "app/desktop/AdsOverlay.h"
#include "engine/ads/AdsNetwork.h"
#include "engine/audio/AudioSystem.h"

namespace app::desktop {

bool StepWindowGame(Program& program, AdsOverlay& ads, float dt) {
    ads.HoldSound();
    if (AdsOverlay::FullScreenUp()) {
        engine::ads::Network::Get().Pump(dt);
        engine::AudioSystem::Tick();
        return false;
    }
    program.SetFrameTime(dt);
    program.Frame();
    return true;
}

}  // namespace app::desktop
