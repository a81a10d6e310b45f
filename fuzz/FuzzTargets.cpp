/*
 * Feeds one raw input to one parser or loader per target. Scene and map inputs are built inside
 * RunLevel, scene and store inputs are first written to files under Scratch(), and the others go
 * straight to their parser. Find picks a target by name.
 */
#include "fuzz/FuzzTargets.h"

#include <string>

#include "app/ScenarioParser.h"
#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "engine/ui/RichText.h"
#include "fuzz/FuzzWorld.h"
#include "game/mission/MissionMap.h"

namespace fuzz {

namespace {

// A view of the caller's buffer, not a copy: it has no terminator and is valid only as long as the
// input is.
std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace

int Content(const uint8_t* data, size_t size) {
    const std::filesystem::path file = Scratch() / "scene.json";
    WriteBytes(file, Text(data, size));
    RunLevel([&](engine::Scene& scene) {
        engine::content::LoadSceneFile(file, scene);
        return true;
    });
    return 0;
}

int MissionMap(const uint8_t* data, size_t size) {
    std::vector<std::string> rows;
    std::string_view text = Text(data, size);
    while (!text.empty()) {
        // Without a newline, find gives npos and min turns it into the end of the text. "ab\nc"
        // gives end 2 and drops 3 characters, then end 1 with the drop capped at 1: rows "ab" and
        // "c". A final newline adds no empty row.
        const size_t end = std::min(text.find('\n'), text.size());
        rows.emplace_back(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    RunLevel([&](engine::Scene&) {
        game::MissionMapOptions options;
        options.source = "fuzz.txt";
        // Looked up inside the callback, because RunLevel registers the content before it builds
        // the scene.
        options.healthPickup = engine::content::Template("HealthPickup");
        options.barrel = engine::content::Template("ExplosiveBarrel");
        game::BuildMissionMap(engine::GameObject::Create("Mission"), rows, options);
        return true;
    });
    return 0;
}

int Scenario(const uint8_t* data, size_t size) {
    app::scenario::Parse(Text(data, size), "fuzz.scn");
    return 0;
}

int RichText(const uint8_t* data, size_t size) {
    const std::string_view text = Text(data, size);
    engine::ParseRichText(text);
    engine::StripRichText(text);
    engine::Color colour;
    engine::ParseColor(text, colour);
    return 0;
}

int Store(const uint8_t* data, size_t size) {
    Quiet();
    const std::filesystem::path dir = Scratch() / "store";
    // Cleared first, so nothing the last input's store left behind is opened with this one.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    WriteBytes(dir / "prefs.db", Text(data, size));
    engine::Store store;
    store.Open(dir / "prefs.db");
    for (const std::string& key : store.Keys()) store.GetString(key);
    store.SetInt("cash", 100);
    store.DeleteKey("Kill");
    store.Close();
    return 0;
}

Target Find(std::string_view name) {
    const std::pair<std::string_view, Target> targets[] = {
        {"content", Content},   {"maps", MissionMap}, {"scenario", Scenario},
        {"richtext", RichText}, {"store", Store},
    };
    for (const auto& [n, target] : targets)
        if (n == name) return target;
    return nullptr;
}

}  // namespace fuzz
