#pragma once
// The static face of the store that game code calls. It works on Store::Current(), or on a
// private in-memory store while none is set, so an early or late call never crashes.
#include <string>
#include <string_view>

namespace engine {

struct Prefs {
    static int GetInt(std::string_view key, int def = 0);
    static float GetFloat(std::string_view key, float def = 0.0f);
    static std::string GetString(std::string_view key, std::string def = "");
    static bool HasKey(std::string_view key);

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Nothing to do: every write is already durable when it returns.
    static void Save() {}
};

}  // namespace engine
