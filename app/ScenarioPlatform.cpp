/*
 * Gives scenarios a way to read and steer the simulated ad network, the operating-system layer and
 * the controller. RegisterPlatformProbes hooks up two probes, called with a member name and its
 * arguments to return a value, and two commands, called with the words after the command name.
 * They keep no state of their own: a call looks at or changes the network, the system or the input
 * as it stands at that moment. Wrong use ends in an Error that says what was expected.
 */
#include "app/ScenarioPlatform.h"

#include <fmt/format.h>

#include "app/Scenario.h"
#include "app/ScenarioServices.h"
#include "engine/ads/AdsNetwork.h"
#include "engine/input/Input.h"
#include "engine/os/System.h"

namespace app {

namespace {

using engine::Value;
using scenario::Error;
using Args = std::vector<Value>;

// Null both when argument i is absent and when it is not a string, so callers that care about
// extra arguments must check args.size() too.
const std::string* StringAt(const Args& args, size_t i) {
    return i < args.size() ? args[i].as<std::string>() : nullptr;
}

// Turns the single argument into a subscript below count, so the callers can use it unchecked.
// With 2 requests, request(1) passes and request(2) throws "there are 2"; that error carries an
// extra true, which the one for wrong use does not.
int Index(const Args& args, size_t count, const std::string& member) {
    int i = -1;
    if (args.size() != 1 || !args[0].ToInt(i))
        throw Error(fmt::format("{} takes one index: {}(0)", member, member));
    if (i < 0 || size_t(i) >= count)
        throw Error(fmt::format("{}({}): there are {}", member, i, count), true);
    return i;
}

// Without an argument this counts all banners. A position no banner has, even a misspelt one,
// gives 0 rather than an error.
int BannersAt(const Args& args) {
    const auto banners = engine::ads::Network::Get().Banners();
    if (args.empty()) return int(banners.size());
    const std::string* where = StringAt(args, 0);
    if (!where || args.size() != 1) throw Error("banners takes a position: banners(\"top\")");
    int n = 0;
    for (const auto* b : banners) n += *where == engine::ads::PositionName(b->position);
    return n;
}

Value AdsProbe(const std::string& member, const Args& args) {
    auto& net = engine::ads::Network::Get();
    const auto& requests = net.requests();
    // May be null, so interstitial and rewarded test it first and read false when no ad fills the
    // screen.
    const auto* full = net.FullScreen();
    using engine::ads::AdKind;
    if (member == "banners") return BannersAt(args);
    if (member == "interstitial") return full && full->kind == AdKind::Interstitial;
    if (member == "rewarded") return full && full->kind == AdKind::RewardedVideo;
    if (member == "requests") return int(requests.size());
    if (member == "request") return requests[size_t(Index(args, requests.size(), member))].request;
    if (member == "unit") return requests[size_t(Index(args, requests.size(), member))].unit;
    if (member == "kind")
        return std::string(KindName(requests[size_t(Index(args, requests.size(), member))].kind));
    if (member == "appId") return net.appId();
    if (member == "initialized") return net.initialized();
    throw Error(fmt::format("ads has no '{}'", member));
}

std::string Joined(const std::vector<std::string>& lines) {
    return fmt::format("{}", fmt::join(lines, "; "));
}

Value OsProbe(const std::string& member, const Args& args) {
    const auto& os = engine::os::System::Get();
    // The latest entry, or an empty string before the first, so a scenario can compare it at any
    // time.
    if (member == "opened") return os.opened.empty() ? std::string() : os.opened.back();
    if (member == "opens") return int(os.opened.size());
    if (member == "refused") return int(os.refused.size());
    if (member == "shared") return os.shares.empty() ? std::string() : os.shares.back().text;
    if (member == "subject") return os.shares.empty() ? std::string() : os.shares.back().subject;
    if (member == "shares") return int(os.shares.size());
    if (member == "bridge") return Joined(os.bridgeCalls);
    if (member == "call") return os.bridgeCalls[size_t(Index(args, os.bridgeCalls.size(), member))];
    throw Error(fmt::format("os has no '{}'", member));
}

// args[0] is the subcommand word, so ads fill 0.5 arrives as two arguments with the number at 1.
float Number(const Args& args, const char* usage) {
    float x = 0;
    if (args.size() != 2 || !args[1].ToFloat(x)) throw Error(usage);
    return x;
}

void AdsCommand(const Args& args) {
    auto& net = engine::ads::Network::Get();
    const std::string* verb = StringAt(args, 0);
    if (!verb) throw Error("ads takes fill, error, latency, video, close or click");
    if (*verb == "fill") {
        const float rate = Number(args, "ads fill takes a rate from 0 to 1");
        if (rate < 0 || rate > 1) throw Error("ads fill takes a rate from 0 to 1");
        net.settings.fillRate = rate;
    } else if (*verb == "error") {
        const std::string* message = StringAt(args, 1);
        if (!message || args.size() != 2) throw Error("ads error takes a message in quotes");
        net.settings.error = *message;
    } else if (*verb == "latency") {
        net.settings.latencyFrames = int(Number(args, "ads latency takes a number of frames"));
    } else if (*verb == "video") {
        net.settings.videoSeconds = Number(args, "ads video takes a length in seconds");
    } else if (*verb == "close") {
        if (!net.CloseFullScreen()) throw Error("ads close: no full-screen ad is showing");
    } else if (*verb == "click") {
        int id = net.FullScreen() ? net.FullScreen()->id : 0;
        if (const std::string* where = StringAt(args, 1)) {
            // Cleared so that a position without a banner does not fall back to the full-screen
            // ad. If two banners share the position, the last one wins.
            id = 0;
            for (const auto* b : net.Banners())
                if (*where == engine::ads::PositionName(b->position)) id = b->id;
        }
        if (!net.Click(id)) throw Error("ads click: no such ad on screen");
    } else {
        throw Error(fmt::format("ads has no command '{}'", *verb));
    }
}

// "controller on" plugs a controller in, "controller off" pulls it out, as the window hears it.
void ControllerCommand(const std::vector<engine::Value>& args) {
    const std::string* word = StringAt(args, 0);
    if (!word || (*word != "on" && *word != "off") || args.size() != 1)
        throw Error("controller takes on or off");
    engine::Input::SetController(*word == "on");
}

}  // namespace

// Has to run before a scenario uses these names, as the runner refuses a service command that
// FindCommand does not know. The name ads is registered twice, once for reading and once as a
// command.
void RegisterPlatformProbes() {
    scenario::RegisterProbe("ads", AdsProbe);
    scenario::RegisterProbe("os", OsProbe);
    scenario::RegisterCommand("ads", AdsCommand);
    scenario::RegisterCommand("controller", ControllerCommand);
}

}  // namespace app
