/*
 * Checks which links may be passed on to be opened, and how the Java bridge answers for names and
 * arguments it does not know. Both come together in the System singleton: an accepted link goes to
 * its openLink callback, and its shares list shows whether an intent got through. The fixture
 * resets that singleton and the log before each test, since both outlive a single test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/os/AndroidBridge.h"
#include "engine/os/Links.h"
#include "engine/os/System.h"

using namespace engine::os;

namespace {

struct OsFixture : ::testing::Test {
    void SetUp() override {
        engine::LogSink::Get().SetEcho(false);
        engine::LogSink::Get().Clear();
        System::Get().Reset();
    }
};

TEST_F(OsFixture, OnlyPlainHttpLinksAreOpenable) {
    // The scheme is matched without regard to case and must be followed by a host. The explicit
    // length of 26 keeps a NUL byte in the string, at which a plain literal would stop. The last
    // link is 24 + 3000 characters long and is refused for its length.
    const struct {
        std::string url;
        bool ok;
    } cases[] = {
        {"https://outpost.example/privacy", true},
        {"http://outpost.example", true},
        {"HTTPS://outpost.example/a?b=c&d=e#f", true},
        {"https://outpost.example/a%20b", true},
        {"https://outpost.example/a b", false},
        {"https://outpost.example/a\nb", false},
        {"https://outpost.example/a\rb", false},
        {"https://outpost.example/a\tb", false},
        {std::string("https://outpost.example/a\0b", 26), false},
        {"https://outpost.example/;reboot", false},
        {"https://outpost.example/'x'", false},
        {"https://outpost.example/\"x\"", false},
        {"https://outpost.example/$(id)", false},
        {"https://outpost.example/`id`", false},
        {"https://outpost.example/a|b", false},
        {"https://", false},
        {"https:///path", false},
        {"ftp://outpost.example", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"-https://outpost.example", false},
        {"", false},
        {"https://outpost.example/" + std::string(3000, 'a'), false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsOpenableLink(c.url), c.ok) << c.url;
}

TEST_F(OsFixture, ARefusedLinkReachesNoOpenerAndItsLogLineStaysOneLine) {
    std::string handed;
    System::Get().openLink = [&](const std::string& url) { handed = url; };
    EXPECT_FALSE(OpenURL("https://outpost.example/a\nrm -rf ~"));
    EXPECT_TRUE(handed.empty());
    // The newline is logged as the four characters \x0a, so a link cannot start a log line of its
    // own.
    EXPECT_TRUE(engine::LogSink::Get().Contains("\"https://outpost.example/a\\x0arm -rf ~\""));
    EXPECT_TRUE(OpenURL("https://outpost.example/store"));
    EXPECT_EQ(handed, "https://outpost.example/store");
    // The callback holds a reference to the local string and must not outlive it.
    System::Get().openLink = nullptr;
}

TEST_F(OsFixture, TheBridgeAnswersWhatItKnowsAndNothingElse) {
    AndroidJavaClass nope("android.nothing.Here");
    EXPECT_EQ(nope.GetStatic("ACTION_SEND"), "");
    AndroidJavaObject none("android.nothing.Here");
    EXPECT_TRUE(none.isNull());
    // A call on a null object gives another null object, so chained calls need no check in
    // between.
    EXPECT_TRUE(none.Call("setType", {std::string("text/plain")}).isNull());
    AndroidJavaObject intent("android.content.Intent");
    EXPECT_TRUE(intent.Call("fly").isNull());
    // An intent that is no text share reaches no receiver.
    CurrentActivity().Call("startActivity", {intent});
    CurrentActivity().Call("startActivity", {std::string("not an intent")});
    EXPECT_TRUE(System::Get().shares.empty());
}

}  // namespace
