/*
 * Reads a JSON object of materials and creates one Material per usable entry. The text is parsed
 * whole, then each entry's colours and pattern go through ParseColor and ParsePattern before
 * Material::Create is called; the numbers and the metal flag are written into the created material
 * afterwards. Problems are logged and counted rather than thrown.
 */
#include "engine/render/MaterialLibrary.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/render/Material.h"

namespace engine {

namespace {
// Takes three or four numbers as they stand, with no range check, or a hex string. "#C8A165" has
// three pairs; the first, C8, is 200 and becomes 200 / 255 = 0.784, while alpha keeps its preset
// 255 and becomes 1. On failure out is untouched, so the caller's default survives.
bool ParseColor(const nlohmann::json& j, Color& out) {
    if (j.is_array() && (j.size() == 3 || j.size() == 4) &&
        std::all_of(j.begin(), j.end(), [](auto& v) { return v.is_number(); })) {
        out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
        return true;
    }
    if (!j.is_string()) return false;
    std::string s = j.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < (s.size() - 1) / 2; ++i)
        if (std::sscanf(s.c_str() + 1 + i * 2, "%2x", &v[i]) != 1) return false;
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
}

// The match is exact, case included; an unknown name leaves out as it was.
bool ParsePattern(const std::string& s, Pattern& out) {
    static const std::pair<const char*, Pattern> names[] = {
        {"Plain", Pattern::Plain}, {"Bricks", Pattern::Bricks}, {"Planks", Pattern::Planks},
        {"Tiles", Pattern::Tiles}, {"Noise", Pattern::Noise},   {"Stripes", Pattern::Stripes}};
    for (auto& [n, p] : names)
        if (s == n) return out = p, true;
    return false;
}
}  // namespace

int LoadMaterials(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        Log("{}: cannot read the materials file", file.string());
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // check catches.
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false, /*ignore_comments=*/true);
    if (doc.is_discarded() || !doc.is_object()) {
        Log("{}: not a JSON object of materials", file.string());
        return 1;
    }
    int problems = 0;
    for (auto& item : doc.items()) {
        // Named, not bound: clang before 16 lets no lambda capture a structured binding.
        const std::string name = item.key();
        nlohmann::json& spec = item.value();
        auto bad = [&](const char* what) {
            Log("{}: material '{}': {}", file.string(), name, what);
            ++problems;
        };
        if (!spec.is_object()) {
            bad("expected an object");
            continue;
        }
        Color color, secondary{0.5f, 0.5f, 0.5f, 1};
        Pattern pattern = Pattern::Plain;
        // The colour is the one required key: without a good one no material is created. The later
        // checks only count a problem and keep the default.
        if (!spec.contains("color") || !ParseColor(spec["color"], color)) {
            bad("'color' must be \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)]");
            continue;
        }
        if (spec.contains("secondary") && !ParseColor(spec["secondary"], secondary))
            bad("'secondary' is not a colour; using grey");
        if (spec.contains("pattern") &&
            !(spec["pattern"].is_string() && ParsePattern(spec["pattern"].get<std::string>(), pattern)))
            bad("'pattern' must be Plain, Bricks, Planks, Tiles, Noise or Stripes");
        Material* m = Material::Create(name, color, pattern, secondary);
        // A missing key is no problem and keeps the value the material was created with.
        auto number = [&](const char* key, float& field) {
            if (!spec.contains(key)) return;
            if (spec[key].is_number())
                field = spec[key].get<float>();
            else
                bad("a number was expected");
        };
        number("tiling", m->tiling);
        number("emission", m->emission);
        number("roughness", m->roughness);
        if (spec.contains("metal")) {
            if (spec["metal"].is_boolean())
                m->metal = spec["metal"].get<bool>();
            else
                bad("'metal' must be true or false");
        }
    }
    return problems;
}

}  // namespace engine
