/*
 * Plays the Android side of sharing text in memory. Objects are handles to a shared state: the
 * intent's setters fill it, and startActivity on the current activity reads it back and turns it
 * into a Share for System. Each constructor, call and static lookup is recorded before it is
 * checked, so refused ones appear in the record too.
 */
#include "engine/os/AndroidBridge.h"

#include <fmt/format.h>

#include <map>

#include "engine/core/Log.h"
#include "engine/os/System.h"

namespace engine::os {

namespace {

constexpr const char* kIntent = "android.content.Intent";
constexpr const char* kActivity = "android.app.Activity";

// GetStatic hands these strings out and startActivity compares against them, so both sides agree
// through one table.
const std::map<std::string, std::string>& IntentStatics() {
    static const std::map<std::string, std::string> statics = {
        {"ACTION_SEND", "android.intent.action.SEND"},
        {"ACTION_VIEW", "android.intent.action.VIEW"},
        {"EXTRA_SUBJECT", "android.intent.extra.SUBJECT"},
        {"EXTRA_TEXT", "android.intent.extra.TEXT"},
    };
    return statics;
}

void Record(std::string call) { System::Get().bridgeCalls.push_back(std::move(call)); }

std::string Shown(const AndroidJavaObject::Arg& arg) {
    // Quotes keep the text "null" apart from a null object.
    if (auto s = std::get_if<std::string>(&arg)) return fmt::format("\"{}\"", *s);
    const auto& o = std::get<AndroidJavaObject>(arg);
    return o.isNull() ? "null" : o.className();
}

}  // namespace

// Copies of a handle share one of these, so a change through one is seen by all. An activity uses
// only the class name.
struct JavaObjectState {
    std::string className;
    // An intent's parts.
    std::string action, type;
    std::vector<std::pair<std::string, std::string>> extras;
};

AndroidJavaObject::AndroidJavaObject(const std::string& className) {
    Record("new " + className);
    if (className != kIntent) {
        Log("Android bridge: no class {} to construct", className);
        // state_ stays empty, which makes this a null object; later calls on it are logged and
        // return null.
        return;
    }
    state_ = std::make_shared<JavaObjectState>();
    state_->className = className;
}

const std::string& AndroidJavaObject::className() const {
    // A reference is returned, so the empty name has to outlive the call.
    static const std::string none;
    return state_ ? state_->className : none;
}

AndroidJavaObject AndroidJavaObject::Call(const std::string& method, const std::vector<Arg>& args) {
    std::string shown;
    // One string argument gives a record such as: call
    // android.content.Intent.setType("text/plain").
    for (const Arg& a : args) shown += (shown.empty() ? "" : ", ") + Shown(a);
    Record(fmt::format("call {}.{}({})", isNull() ? "null" : className(), method, shown));
    if (!state_) {
        Log("Android bridge: {} called on a null object", method);
        return {};
    }
    // Null for a missing argument or one that is an object, so a call with the wrong kinds matches
    // no branch and ends at the log line at the bottom.
    auto str = [&](size_t i) -> const std::string* {
        return i < args.size() ? std::get_if<std::string>(&args[i]) : nullptr;
    };
    JavaObjectState& s = *state_;
    if (s.className == kIntent) {
        if (method == "setAction" && args.size() == 1 && str(0)) {
            s.action = *str(0);
            // The copy shares this state, so chained setters keep filling the same intent.
            return *this;
        }
        if (method == "setType" && args.size() == 1 && str(0)) {
            s.type = *str(0);
            return *this;
        }
        if (method == "putExtra" && args.size() == 2 && str(0) && str(1)) {
            s.extras.emplace_back(*str(0), *str(1));
            return *this;
        }
    } else if (s.className == kActivity && method == "startActivity" && args.size() == 1) {
        const auto* intent = std::get_if<AndroidJavaObject>(&args[0]);
        if (!intent || intent->isNull() || intent->className() != kIntent) {
            Log("Android bridge: startActivity needs an intent");
            return {};
        }
        const JavaObjectState& i = *intent->state_;
        // The type must match exactly; an intent whose type was never set is turned away here.
        if (i.action != IntentStatics().at("ACTION_SEND") || i.type != "text/plain") {
            Log("Android bridge: no activity answers {} ({})", i.action, i.type);
            return {};
        }
        Share share;
        // Extras are appended and never replaced, so with two values under one key the later wins:
        // "a" then "b" shares "b".
        for (auto& [key, value] : i.extras) {
            if (key == IntentStatics().at("EXTRA_SUBJECT")) share.subject = value;
            if (key == IntentStatics().at("EXTRA_TEXT")) share.text = value;
        }
        System& system = System::Get();
        // Stored before the hook runs, so the share is kept even when no hook is set.
        system.shares.push_back(share);
        Log("Share: \"{}\" {}", share.subject, share.text);
        if (system.receiveShare) system.receiveShare(share);
        return {};
    }
    Log("Android bridge: {} has no method {} taking {} arguments", s.className, method,
        args.size());
    return {};
}

AndroidJavaClass::AndroidJavaClass(const std::string& className)
    : name_(className), known_(className == kIntent) {
    Record("class " + className);
    if (!known_) Log("Android bridge: no class {}", className);
}

std::string AndroidJavaClass::GetStatic(const std::string& field) const {
    Record(fmt::format("static {}.{}", name_, field));
    if (known_) {
        auto it = IntentStatics().find(field);
        if (it != IntentStatics().end()) return it->second;
    }
    Log("Android bridge: {} has no static {}", name_, field);
    return "";
}

AndroidJavaObject CurrentActivity() {
    Record("currentActivity");
    // The public constructor accepts only the intent class, so the state is filled in directly.
    // Each call yields a separate object.
    AndroidJavaObject activity;
    activity.state_ = std::make_shared<JavaObjectState>();
    activity.state_->className = kActivity;
    return activity;
}

}  // namespace engine::os
