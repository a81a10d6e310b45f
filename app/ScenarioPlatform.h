#pragma once
// What scenarios read of the simulated ads network and the operating-system bridge, and the
// `ads` command that plays the network's part (its fill and failures) and the player's (closing
// or tapping an ad):
//
//   ads.banners("top") ads.banners   ads.interstitial ads.rewarded   ads.requests
//   ads.request(i) ads.unit(i) ads.kind(i)   ads.appId ads.initialized
//   os.opened os.opens os.refused   os.shared os.subject os.shares   os.bridge os.call(i)
//
//   ads fill RATE   ads error "MESSAGE" (empty: none)   ads latency FRAMES   ads video SECONDS
//   ads close       ads click [POSITION]  (no position: the full-screen ad)
namespace app {

void RegisterPlatformProbes();

}  // namespace app
