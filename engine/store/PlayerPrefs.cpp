/*
 * Forwards each static call to the current Store, looked up afresh every time so that a change of
 * current store takes effect with the next call.
 */
#include "engine/store/PlayerPrefs.h"

#include "engine/store/Store.h"

namespace engine {
namespace {

Store& Target() {
    if (Store* store = Store::Current()) return *store;
    // Not opened on any file, so it lives in memory only. It is local to this file: it shares no
    // values with the fallback in Prefs.cpp, and nothing here copies them into a store set later.
    static Store fallback;
    return fallback;
}

}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int def) {
    return Target().GetInt(key, def);
}
float PlayerPrefs::GetFloat(std::string_view key, float def) {
    return Target().GetFloat(key, def);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string def) {
    return Target().GetString(key, std::move(def));
}
bool PlayerPrefs::HasKey(std::string_view key) {
    return Target().HasKey(key);
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Target().SetInt(key, value);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Target().SetFloat(key, value);
}
void PlayerPrefs::SetString(std::string_view key, std::string value) {
    Target().SetString(key, std::move(value));
}
void PlayerPrefs::DeleteKey(std::string_view key) {
    Target().DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
    Target().DeleteAll();
}

}  // namespace engine
