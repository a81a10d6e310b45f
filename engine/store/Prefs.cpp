/*
 * Passes each static call on to whichever Store is current at that moment; reads and writes both
 * pick it through Target, so a value just set is found again as long as the current store stays
 * the same.
 */
#include "engine/store/Prefs.h"

#include "engine/store/Store.h"

namespace engine {
namespace {

Store& Target() {
    if (Store* store = Store::Current()) return *store;
    // Built by the first call that finds no current store, then reused by later ones, so values
    // set early can be read back early.
    static Store fallback;
    return fallback;
}

}  // namespace

int Prefs::GetInt(std::string_view key, int def) {
    return Target().GetInt(key, def);
}
float Prefs::GetFloat(std::string_view key, float def) {
    return Target().GetFloat(key, def);
}
std::string Prefs::GetString(std::string_view key, std::string def) {
    return Target().GetString(key, std::move(def));
}
bool Prefs::HasKey(std::string_view key) {
    return Target().HasKey(key);
}

void Prefs::SetInt(std::string_view key, int value) {
    Target().SetInt(key, value);
}
void Prefs::SetFloat(std::string_view key, float value) {
    Target().SetFloat(key, value);
}
void Prefs::SetString(std::string_view key, std::string value) {
    Target().SetString(key, std::move(value));
}
void Prefs::DeleteKey(std::string_view key) {
    Target().DeleteKey(key);
}
void Prefs::DeleteAll() {
    Target().DeleteAll();
}

}  // namespace engine
