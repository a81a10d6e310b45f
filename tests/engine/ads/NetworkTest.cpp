/*
 * Drives a simulated ad network frame by frame: tests load ads through banner, interstitial and
 * video objects, pump the network, then check which ads are up and which callbacks ran. The
 * network is a singleton shared by the fixture's tests, so its settings and state are put back
 * before each one. Callbacks are recorded as strings, which lets one comparison check both their
 * content and their order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ads/AdsNetwork.h"
#include "engine/ads/Sdk.h"
#include "engine/core/Log.h"

using namespace engine::ads;

namespace {

struct NetworkFixture : ::testing::Test {
    Network& net = Network::Get();
    std::vector<std::string> events;
    void SetUp() override {
        engine::LogSink::Get().SetEcho(false);
        // A latency or forced error set by an earlier test would otherwise carry over into this
        // one.
        net.settings = {};
        net.Reset();
    }
    // Calls that pass no step advance 1/60 second a frame. Tests that keep the default latency
    // pump ten frames and count on the answer arriving within them.
    void Frames(int n, float seconds = 1.0f / 60) {
        for (int i = 0; i < n; ++i) net.Pump(seconds);
    }
    // The lambdas hold `who` by value because they run long after this call returns, but they
    // reach `events` through the fixture.
    AdEvents Record(const std::string& who) {
        return {[this, who] { events.push_back(who + " loaded"); },
                [this, who](const std::string& m) { events.push_back(who + " failed " + m); },
                [this, who] { events.push_back(who + " opening"); },
                [this, who] { events.push_back(who + " closed"); },
                [this, who] { events.push_back(who + " left"); }};
    }
    static AdRequest Request() { return AdRequest::Builder().AddKeyword("game").Build(); }
};

TEST_F(NetworkFixture, AnswersComeAfterTheLatencyAndOnlyThen) {
    net.settings.latencyFrames = 3;
    InterstitialAd ad("unit");
    ad.On(Record("i"));
    ad.LoadAd(Request());
    Frames(2);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(ad.IsLoaded());
    Frames(1);
    EXPECT_EQ(events, std::vector<std::string>{"i loaded"});
    EXPECT_TRUE(ad.IsLoaded());
}

TEST_F(NetworkFixture, FillRateFillsItsShareOfLoadsTheSameWayEveryRun) {
    for (float rate : {0.0f, 0.25f, 0.5f, 1.0f}) {
        for (int run = 0; run < 2; ++run) {
            // Clears the banners of the previous pass, so the count below covers this pass's 100
            // loads alone.
            net.Reset();
            net.settings.fillRate = rate;
            int filled = 0;
            for (int i = 0; i < 100; ++i) {
                // Each handle is gone before the frames are pumped, yet its banner still counts
                // because the network keeps it.
                BannerView b("unit", AdSize::Banner, AdPosition::Top);
                b.LoadAd(Request());
            }
            Frames(10);
            filled = int(net.Banners().size());
            // The tolerance is two banners: at a rate of 0.25, 23 to 27 of the 100 may fill.
            EXPECT_NEAR(filled, rate * 100, 2) << "rate " << rate;
        }
    }
}

TEST_F(NetworkFixture, AForcedErrorFailsEveryLoadWithItsMessage) {
    net.settings.error = "Network Error";
    BannerView b("unit", AdSize::Banner, AdPosition::Bottom);
    b.On(Record("b"));
    b.LoadAd(Request());
    Frames(10);
    EXPECT_EQ(events, std::vector<std::string>{"b failed Network Error"});
    EXPECT_TRUE(net.Banners().empty());
}

TEST_F(NetworkFixture, ABannerStaysOnScreenUntilDestroyedNotWhenItsHandleGoes) {
    {
        BannerView dropped("unit", AdSize::Banner, AdPosition::Top);
        dropped.LoadAd(Request());
    }
    BannerView kept("unit", AdSize::MediumRectangle, AdPosition::BottomRight);
    kept.On(Record("kept"));
    kept.LoadAd(Request());
    kept.Destroy();  // before its answer: the answer is dropped with it
    Frames(10);
    ASSERT_EQ(net.Banners().size(), 1u);
    EXPECT_EQ(net.Banners()[0]->position, AdPosition::Top);
    EXPECT_TRUE(events.empty());
}

TEST_F(NetworkFixture, OneFullScreenAdAtATimeAndEachShowNeedsItsOwnLoad) {
    InterstitialAd first("a"), second("b");
    first.LoadAd(Request());
    second.LoadAd(Request());
    Frames(10);
    first.Show();
    second.Show();  // refused while the first is up
    EXPECT_EQ(net.FullScreen()->unit, "a");
    // A refused show leaves the load unspent, whereas showing the first ad used its load up.
    EXPECT_TRUE(second.IsLoaded());
    EXPECT_FALSE(first.IsLoaded());
    EXPECT_TRUE(net.CloseFullScreen());
    EXPECT_FALSE(net.CloseFullScreen());
    first.Show();  // not loaded again yet
    EXPECT_EQ(net.FullScreen(), nullptr);
}

TEST_F(NetworkFixture, TheVideoPaysOnceAtTheEndOfItsLength) {
    net.settings.videoSeconds = 2;
    net.settings.latencyFrames = 1;
    auto& video = RewardBasedVideoAd::Instance();
    std::vector<std::string> got;
    RewardedEvents e;
    e.started = [&] { got.push_back("started"); };
    e.rewarded = [&](const Reward& r) { got.push_back(r.type + std::to_string(int(r.amount))); };
    e.closed = [&] { got.push_back("closed"); };
    video.On(e);
    video.LoadAd(Request(), "video-unit");
    Frames(2);
    video.Show();
    // One second into a two-second video: it has started but not yet paid.
    Frames(1, 1.0f);
    EXPECT_EQ(got, std::vector<std::string>{"started"});
    // Brings the total to five seconds, well past the end, so a reward repeated on later frames
    // would show up in the list.
    Frames(4, 1.0f);
    net.CloseFullScreen();
    Frames(2);
    EXPECT_EQ(got, (std::vector<std::string>{"started", "coins10", "closed"}));
    EXPECT_EQ(net.requests().back().unit, "video-unit");
}

TEST(AdRequestTest, RemembersTheBuildersCallsInOrder) {
    AdRequest r = AdRequest::Builder()
                      .AddTestDevice("SIMULATOR")
                      .AddKeyword("game")
                      .TagForChildDirectedTreatment(false)
                      .AddExtra("color_bg", "9B30FF")
                      .Build();
    EXPECT_EQ(r.Describe(),
              "testDevice SIMULATOR; keyword game; childDirected false; extra color_bg=9B30FF");
    EXPECT_EQ(r.childDirected(), false);
}

}  // namespace
