/*
 * Runs the simulated network as a set of ads plus a queue of delayed events. Load, Show,
 * CloseFullScreen and Click change the state at once and queue the owner's callback through After;
 * Pump, run once a frame, advances the frame count, times the full-screen ad and fires what is
 * due. An ad is named by its id and stays in ads_ until Reset, because Destroy only flags it. Ids
 * start at 1, so a fullScreen_ of 0 means that nothing covers the screen.
 */
#include "engine/ads/AdsNetwork.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine::ads {

const char* PositionName(AdPosition position) {
    switch (position) {
        case AdPosition::Top: return "top";
        case AdPosition::Bottom: return "bottom";
        case AdPosition::TopLeft: return "top-left";
        case AdPosition::TopRight: return "top-right";
        case AdPosition::BottomLeft: return "bottom-left";
        case AdPosition::BottomRight: return "bottom-right";
        case AdPosition::Center: return "center";
    }
    return "?";
}

const AdSize AdSize::Banner{320, 50, false, "banner"};
const AdSize AdSize::MediumRectangle{300, 250, false, "medium rectangle"};
const AdSize AdSize::SmartBanner{0, 50, true, "smart banner"};

const char* KindName(AdKind kind) {
    switch (kind) {
        case AdKind::Banner: return "banner";
        case AdKind::Interstitial: return "interstitial";
        case AdKind::RewardedVideo: return "rewarded";
    }
    return "?";
}

namespace {
// A copy, so a handler that hooks new handlers into its ad does not replace itself mid-call.
template <typename F, typename... Args>
void Call(const F& handler, Args&&... args) {
    // A handler the owner left unset is skipped.
    if (F h = handler) h(std::forward<Args>(args)...);
}
}  // namespace

Network& Network::Get() {
    static Network network;
    return network;
}

// Call this once per engine: every call adds another pair of hooks, and a second pair would pump
// twice a frame. Unscaled time keeps a video running while the game clock is stopped or slowed.
void Network::Attach(Engine& engine) {
    Get().Reset();
    engine.hooks.frameBegin.push_back([] { Get().Pump(Time::unscaledDeltaTime); });
    engine.hooks.runEnded.push_back([] { Get().Reset(); });
}

void Network::Reset() {
    ads_.clear();
    pending_.clear();
    requests_.clear();
    frame_ = 0;
    nextId_ = 1;
    fullScreen_ = 0;
    shownSeconds_ = 0;
    rewardPaid_ = false;
    appId_.clear();
    initialized_ = false;
    pauseOnBackground_ = false;
}

void Network::Initialize(std::string appId) {
    appId_ = std::move(appId);
    initialized_ = true;
    Log("Ads network: initialised for {}", appId_);
}

int Network::Create(AdKind kind, std::string unit, AdSize size, AdPosition position) {
    auto ad = std::make_unique<Ad>();
    ad->id = nextId_++;
    ad->kind = kind;
    ad->unit = std::move(unit);
    ad->size = size;
    ad->position = position;
    ads_.push_back(std::move(ad));
    return ads_.back()->id;
}

int Network::RewardedVideo() {
    // The unit is left empty on creation, since Load supplies it with the request.
    for (auto& ad : ads_)
        if (ad->kind == AdKind::RewardedVideo) return ad->id;
    return Create(AdKind::RewardedVideo, "");
}

Ad* Network::Find(int id) {
    for (auto& ad : ads_)
        if (ad->id == id) return ad.get();
    return nullptr;
}

const Ad* Network::Find(int id) const {
    // Both overloads share one search, which changes nothing, so the cast does not break the const
    // promise.
    return const_cast<Network*>(this)->Find(id);
}

// Spreads the filled loads evenly over the requests, so a rate of 0.5 fills every other one
// and a run is the same every time.
bool Network::Filled() const {
    // The fractional part of n times the golden ratio's fraction is spread over 0..1. Requests 0
    // to 5 give about 0, 0.62, 0.24, 0.85, 0.47 and 0.09, so a rate of 0.5 fills numbers 0, 2, 4
    // and 5. The strict comparison makes a rate of 0 fill none and a rate of 1 fill all.
    const double turn = double(requests_.size()) * 0.6180339887498949;
    return turn - std::floor(turn) < double(std::clamp(settings.fillRate, 0.0f, 1.0f));
}

void Network::Load(int id, const AdRequest& request, std::string unit) {
    Ad* ad = Find(id);
    if (!ad || ad->destroyed) {
        Log("Ads network: load refused, the ad was destroyed");
        return;
    }
    if (!unit.empty()) ad->unit = std::move(unit);
    // Decided now and captured below, so changing the settings while the load is pending does not
    // alter its answer. It must come before the push_back, because Filled uses the number of
    // earlier requests as its index.
    const bool filled = settings.error.empty() && Filled();
    const std::string message = !settings.error.empty() ? settings.error : "No fill";
    requests_.push_back({ad->kind, ad->unit, request.Describe()});
    Log("Ads network: {} request {} for {} ({})", KindName(ad->kind), requests_.size(), ad->unit,
        requests_.back().request);
    ad->load = Ad::Load::Loading;
    // The new sequence number outdates an earlier load still waiting: if loads 1 and 2 are both
    // pending, Pump drops answer 1 because loadSeq is already 2. The state is set before the
    // handler runs, so a loaded handler can call Show straight away.
    After(id, ++ad->loadSeq, [filled, message](Ad& a) {
        a.load = filled ? Ad::Load::Loaded : Ad::Load::Failed;
        if (filled)
            Call(a.events.loaded);
        else
            Call(a.events.failedToLoad, message);
    });
}

bool Network::Show(int id) {
    Ad* ad = Find(id);
    if (!ad || ad->destroyed || ad->kind == AdKind::Banner || ad->load != Ad::Load::Loaded)
        return false;
    if (fullScreen_ != 0) {
        Log("Ads network: show refused, another full-screen ad is up");
        return false;
    }
    ad->load = Ad::Load::Empty;  // an ad is shown once; the next show needs another load
    fullScreen_ = id;
    shownSeconds_ = 0;
    rewardPaid_ = false;
    // The -1 keeps a later Load from cancelling these events. A rewarded video reports opening
    // first, then started.
    After(id, -1, [](Ad& a) {
        Call(a.events.opening);
        if (a.kind == AdKind::RewardedVideo) Call(a.events.started);
    });
    return true;
}

// Keeps the entry, so pointers to the ad stay valid and Find still returns it, but Pump discards
// its queued events. Destroying the ad on screen frees the screen without a closed event.
void Network::Destroy(int id) {
    Ad* ad = Find(id);
    if (!ad) return;
    ad->destroyed = true;
    ad->load = Ad::Load::Empty;
    if (fullScreen_ == id) fullScreen_ = 0;
}

bool Network::CloseFullScreen() {
    if (fullScreen_ == 0) return false;
    const int id = fullScreen_;
    // The screen is free at once, so another ad may be shown before closed arrives. A video closed
    // before its full length stops being timed and never earns its reward; one already queued is
    // still delivered.
    fullScreen_ = 0;
    After(id, -1, [](Ad& a) { Call(a.events.closed); });
    return true;
}

bool Network::Click(int id) {
    Ad* ad = Find(id);
    if (!ad || ad->destroyed) return false;
    const bool banner = ad->kind == AdKind::Banner;
    // A banner must be loaded, while any other kind must be the ad now covering the screen.
    if (banner ? ad->load != Ad::Load::Loaded : fullScreen_ != id) return false;
    After(id, -1, [banner](Ad& a) {
        // A full-screen ad already had its opening event queued by Show, so only a banner reports
        // it here.
        if (banner) Call(a.events.opening);
        Call(a.events.leftApplication);
    });
    return true;
}

std::vector<const Ad*> Network::Banners() const {
    std::vector<const Ad*> shown;
    for (auto& ad : ads_)
        if (ad->kind == AdKind::Banner && !ad->destroyed && ad->load == Ad::Load::Loaded)
            shown.push_back(ad.get());
    return shown;
}

void Network::After(int id, int loadSeq, std::function<void(Ad&)> fire) {
    // A delay of at least one frame means no callback runs inside the call that caused it, even
    // with a latency of 0. With a latency of 5, a load made at frame 10 is answered by the Pump
    // that reaches frame 15.
    pending_.push_back({frame_ + std::max(1, settings.latencyFrames), id, loadSeq, std::move(fire)});
}

void Network::Pump(float realSeconds) {
    ++frame_;
    if (const Ad* ad = FullScreen(); ad && ad->kind == AdKind::RewardedVideo) {
        // A negative step counts as zero, so the time shown never runs backwards.
        shownSeconds_ += std::max(0.0f, realSeconds);
        // The flag limits a showing to one reward. With 5 seconds of video and pumps of 0.5, the
        // tenth pump queues it, and the event then waits out the usual latency.
        if (!rewardPaid_ && shownSeconds_ >= settings.videoSeconds) {
            rewardPaid_ = true;
            const Reward reward = settings.reward;
            After(ad->id, -1, [reward](Ad& a) { Call(a.events.rewarded, reward); });
        }
    } else if (FullScreen()) {
        shownSeconds_ += std::max(0.0f, realSeconds);
    }
    // Handlers may load or show again, which schedules more: take the due ones out first.
    std::vector<Pending> due;
    // Events not yet due move to the front and stay; the due ones gather at the back. The
    // partition is stable, so events due in the same frame fire in the order they were queued.
    auto split = std::stable_partition(pending_.begin(), pending_.end(),
                                       [this](const Pending& p) { return p.due > frame_; });
    std::move(split, pending_.end(), std::back_inserter(due));
    pending_.erase(split, pending_.end());
    for (Pending& p : due) {
        // Looked up afresh for each event, because an earlier handler in this batch may have
        // destroyed the ad.
        Ad* ad = Find(p.id);
        if (!ad || ad->destroyed) continue;
        if (p.loadSeq >= 0 && p.loadSeq != ad->loadSeq) continue;
        p.fire(*ad);
    }
}

}  // namespace engine::ads
