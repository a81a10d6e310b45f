#pragma once
// The simulated ads network: what a mobile ads SDK talks to, answered on this machine. A load
// is filled or fails as the settings say, and the answer, like every other event, reaches the
// ad's owner on the main thread a few frames later. Nothing ever goes over the network.
//
// The network also keeps what the player sees: the banners on screen (a banner stays there
// until it is destroyed, whether or not anyone still holds its handle), the full-screen ad
// showing, and every request asked for.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdRequest.h"
#include "engine/ads/AdTypes.h"

namespace engine {
class Engine;
}

namespace engine::ads {

enum class AdKind { Banner, Interstitial, RewardedVideo };
const char* KindName(AdKind kind);  // "banner", "interstitial", "rewarded"

struct Settings {
    float fillRate = 1.0f;  // share of loads that are filled, 0..1
    std::string error;      // when set, every load fails with this message
    int latencyFrames = 5;  // frames from a load, show, close or tap to its event
    float videoSeconds = 5.0f;  // a rewarded video's length in real time; it pays at the end
    Reward reward{"coins", 10};
};

struct Ad {
    enum class Load { Empty, Loading, Loaded, Failed };
    int id = 0;
    AdKind kind = AdKind::Banner;
    std::string unit;
    AdSize size;
    AdPosition position = AdPosition::Top;
    Load load = Load::Empty;
    bool destroyed = false;
    int loadSeq = 0;  // a newer load makes the answer of an older one moot
    RewardedEvents events;
};

struct RequestRecord {
    AdKind kind;
    std::string unit;
    std::string request;  // AdRequest::Describe
};

class Network {
public:
    static Network& Get();
    // Hooks the network into the frame (events are delivered as a frame begins) and resets
    // it when a run ends.
    static void Attach(Engine& engine);

    Settings settings;

    // A fresh run: no ads, requests or pending events; the settings stay.
    void Reset();
    // Delivers the events that are due. A front end that holds the game still while a
    // full-screen ad covers it calls this itself.
    void Pump(float realSeconds);

    // ---- the SDK objects' side ----
    void Initialize(std::string appId);
    void SetPauseOnBackground(bool pause) { pauseOnBackground_ = pause; }
    int Create(AdKind kind, std::string unit, AdSize size = {}, AdPosition position = {});
    // The one rewarded-video ad of the run, made on first use.
    int RewardedVideo();
    Ad* Find(int id);
    const Ad* Find(int id) const;
    void Load(int id, const AdRequest& request, std::string unit);
    bool Show(int id);
    void Destroy(int id);

    // ---- what the player sees and does ----
    // Loaded banners on screen, oldest first.
    std::vector<const Ad*> Banners() const;
    // The interstitial or rewarded video covering the screen, or null.
    const Ad* FullScreen() const { return Find(fullScreen_); }
    // Seconds the full-screen ad has been up, in real time.
    float FullScreenSeconds() const { return shownSeconds_; }
    // The player closes the full-screen ad. False when none is showing.
    bool CloseFullScreen();
    // The player taps an ad: it opens the advertiser's page, leaving the application.
    bool Click(int id);

    const std::vector<RequestRecord>& requests() const { return requests_; }
    const std::string& appId() const { return appId_; }
    bool initialized() const { return initialized_; }
    bool pauseOnBackground() const { return pauseOnBackground_; }

private:
    struct Pending {
        long due;
        int id;
        int loadSeq;  // -1: not a load's answer
        std::function<void(Ad&)> fire;
    };
    void After(int id, int loadSeq, std::function<void(Ad&)> fire);
    bool Filled() const;

    std::vector<std::unique_ptr<Ad>> ads_;
    std::vector<Pending> pending_;
    std::vector<RequestRecord> requests_;
    long frame_ = 0;
    int nextId_ = 1;
    int fullScreen_ = 0;
    float shownSeconds_ = 0;
    bool rewardPaid_ = false;
    std::string appId_;
    bool initialized_ = false;
    bool pauseOnBackground_ = false;
};

}  // namespace engine::ads
