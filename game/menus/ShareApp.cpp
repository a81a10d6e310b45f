/*
 * Awake settles the two texts to share, and shareText later packs them into a new send intent and
 * starts it from the current activity.
 */
#include "game/menus/ShareApp.h"

#include "engine/os/AndroidBridge.h"

namespace game {

void ShareApp::Describe(engine::TypeInfo<ShareApp>& t) {
    t.base<engine::Behaviour>().op("shareText", &ShareApp::shareText);
    ENGINE_DESCRIBE(t, SHARE_FIELDS);
}

void ShareApp::Awake() {
    // Without links both fields stay as they are, even if empty.
    if (!links) return;
    if (subject.empty()) subject = links->title;
    if (body.empty()) body = links->storePage;
}

void ShareApp::shareText() {
    using engine::os::AndroidJavaClass;
    using engine::os::AndroidJavaObject;
    AndroidJavaClass intentClass("android.content.Intent");
    AndroidJavaObject intent("android.content.Intent");
    // The action and extra names are static constants of Intent, so they are read through the
    // class, not the instance.
    intent.Call("setAction", {intentClass.GetStatic("ACTION_SEND")});
    intent.Call("setType", {std::string("text/plain")});
    intent.Call("putExtra", {intentClass.GetStatic("EXTRA_SUBJECT"), subject});
    intent.Call("putExtra", {intentClass.GetStatic("EXTRA_TEXT"), body});
    AndroidJavaObject activity = engine::os::CurrentActivity();
    activity.Call("startActivity", {intent});
}

}  // namespace game
