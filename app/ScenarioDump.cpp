/*
 * Gathers the state of the running game into one JSON object. Dump walks the objects once to fill
 * both the paths and the labels, then adds what StoreJson and StaticsJson collect; ToJson turns a
 * static's value into JSON by its kind. Only the store is passed in: the scene, the clock and the
 * statics come from global access, so an engine must be current.
 */
#include "app/ScenarioDump.h"

#include "app/ScenarioWorld.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace app::scenario {

namespace {

using nlohmann::json;

json ToJson(const engine::Value& value) {
    struct Visitor {
        json operator()(std::monostate) const { return nullptr; }
        json operator()(bool b) const { return b; }
        json operator()(int i) const { return i; }
        json operator()(float f) const { return f; }
        json operator()(const std::string& s) const { return s; }
        json operator()(const engine::Vector2& v) const { return {v.x, v.y}; }
        json operator()(const engine::Vector3& v) const { return {v.x, v.y, v.z}; }
        json operator()(const engine::Color& c) const { return {c.r, c.g, c.b, c.a}; }
        json operator()(const engine::Quaternion& q) const { return {q.x, q.y, q.z, q.w}; }
        // An object is written as its formatted text and its fields are not followed, so
        // references that form a circle can't make the dump endless.
        json operator()(engine::Object* o) const {
            return o ? json(Format(engine::Value(o))) : json(nullptr);
        }
        json operator()(const engine::ValueList& l) const {
            json out = json::array();
            for (const engine::Value& v : l) out.push_back(ToJson(v));
            return out;
        }
    };
    return std::visit(Visitor{}, value.v);
}

json StoreJson(const engine::Store& store) {
    // Indexed by the position of the held type in StoreValue, so the names must stay in the order
    // of its alternatives.
    static const char* const kTypes[] = {"int", "float", "string"};
    json out = json::array();
    store.ForEach([&](const std::string& key, const engine::StoreValue& value) {
        json v = std::visit([](const auto& x) { return json(x); }, value);
        out.push_back({{"key", key}, {"type", kTypes[value.index()]}, {"value", v}});
    });
    return out;
}

json StaticsJson() {
    json out = json::object();
    for (const engine::TypeDesc* type : engine::TypeRegistry::Get().All())
        for (const engine::StatDesc& stat : type->stats)
            out[type->name + "." + stat.name] = ToJson(stat.get());
    return out;
}

}  // namespace

json Dump(const engine::Store& store) {
    json objects = json::array();
    json labels = json::object();
    ForEachObject([&](engine::GameObject* go) {
        std::string path = PathOf(go);
        // Only the objects list leaves out inactive objects; their labels are still written. Where
        // two objects share a path, the list holds it twice, while labels keeps the text of the
        // one visited last.
        if (go->activeInHierarchy()) objects.push_back(path);
        if (auto text = go->GetComponent<engine::Text>()) labels[path] = text->text;
    });
    using engine::Time;
    return {
        {"scene", engine::Engine::Current().activeScene().name},
        {"time",
         {{"time", Time::time}, {"timeScale", Time::timeScale}, {"frameCount", Time::frameCount}}},
        {"store", StoreJson(store)},
        {"statics", StaticsJson()},
        {"objects", objects},
        {"labels", labels}};
}

}  // namespace app::scenario
