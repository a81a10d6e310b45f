/*
 * Translates between the text of a scenario and the live objects of the engine. Paths are resolved
 * by searching down from the scene roots, and objects and values are turned back into text by
 * Format, which calls itself for the items of a list. Lookups and walks gather the roots afresh on
 * each call, so no object pointer is kept here between calls. PathOf gives a path that FindPath
 * resolves to the same object only while no earlier match has the same path and no name contains a
 * slash.
 */
#include "app/ScenarioWorld.h"

#include <fmt/format.h>

#include <vector>

#include "engine/core/Engine.h"

namespace app::scenario {

namespace {

std::vector<engine::GameObject*> Roots() {
    engine::Engine& e = engine::Engine::Current();
    std::vector<engine::GameObject*> roots = e.activeScene().GetRootGameObjects();
    // The active scene's roots come first, so they win when both scenes have an object at the same
    // path.
    for (engine::GameObject* g : e.dontDestroyScene().GetRootGameObjects()) roots.push_back(g);
    return roots;
}

// Compares the first name of `rest` with this object and hands the remainder to the children,
// depth first. For "Canvas/Panel/Resume" the Canvas object passes on "Panel/Resume". If two
// children are called Panel and the first has no Resume, the search goes on to the second.
engine::GameObject* Match(engine::GameObject* at, std::string_view rest) {
    size_t slash = rest.find('/');
    std::string_view head = rest.substr(0, slash);
    if (at->name != head) return nullptr;
    if (slash == std::string_view::npos) return at;
    for (engine::Transform* child : at->transform()->children())
        if (engine::GameObject* found = Match(child->gameObject(), rest.substr(slash + 1)))
            return found;
    return nullptr;
}

std::string FormatFloat(float f) {
    std::string s = fmt::format("{}", f);
    // Whole numbers get a point so they can't be mistaken for ints: 3 becomes "3.0". The 'e'
    // leaves "1e+20" alone, and the 'n' does the same for "inf" and "nan".
    if (s.find_first_of(".en") == std::string::npos) s += ".0";
    return s;
}

std::string Quote(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string FormatObject(const engine::Object* o) {
    if (!o) return "null";
    // A component has no path of its own, so it is shown as its object's path with the type name
    // in brackets.
    if (auto go = dynamic_cast<const engine::GameObject*>(o)) return PathOf(go);
    if (auto c = dynamic_cast<const engine::Component*>(o))
        return fmt::format("{} ({})", PathOf(c->gameObject()), engine::TypeOfObject(c).name);
    return o->name;
}

std::string FormatList(const engine::ValueList& list) {
    // The log can hold thousands of lines; a message only needs to show what kind of list it is.
    constexpr size_t kShown = 8;
    std::string s = "[";
    for (size_t i = 0; i < list.size(); ++i) {
        // With 10 items, 0 to 3 are printed, then ", ... 2 more ...", and `i` jumps to 6 so that 6
        // to 9 follow. The jump always lands past index 4, so the gap is written once.
        if (list.size() > kShown && i == kShown / 2) {
            s += fmt::format(", ... {} more ...", list.size() - kShown);
            i = list.size() - kShown / 2;
        }
        s += (i ? ", " : "") + Format(list[i]);
    }
    return s + "]";
}

}  // namespace

engine::GameObject* FindPath(std::string_view path) {
    // One leading slash is optional: "/Canvas/Play" and "Canvas/Play" find the same object.
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    for (engine::GameObject* root : Roots())
        if (engine::GameObject* found = Match(root, path)) return found;
    return nullptr;
}

std::string PathOf(const engine::GameObject* object) {
    std::string path = object->name;
    for (engine::Transform* t = object->transform()->parent(); t; t = t->parent())
        path = t->gameObject()->name + "/" + path;
    return path;
}

void ForEachObject(const std::function<void(engine::GameObject*)>& visit) {
    // The list of roots is complete before the first visit, so a root that `visit` adds is not
    // walked as one in this call.
    for (engine::GameObject* root : Roots()) root->Walk(visit);
}

std::string Format(const engine::Value& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const { return FormatFloat(f); }
        std::string operator()(const std::string& s) const { return Quote(s); }
        std::string operator()(const engine::Vector2& v) const {
            return fmt::format("({}, {})", FormatFloat(v.x), FormatFloat(v.y));
        }
        std::string operator()(const engine::Vector3& v) const {
            return fmt::format("({}, {}, {})", FormatFloat(v.x), FormatFloat(v.y),
                               FormatFloat(v.z));
        }
        std::string operator()(const engine::Color& c) const {
            return fmt::format("RGBA({}, {}, {}, {})", FormatFloat(c.r), FormatFloat(c.g),
                               FormatFloat(c.b), FormatFloat(c.a));
        }
        std::string operator()(const engine::Quaternion& q) const {
            return fmt::format("({}, {}, {}, {})", FormatFloat(q.x), FormatFloat(q.y),
                               FormatFloat(q.z), FormatFloat(q.w));
        }
        std::string operator()(engine::Object* o) const { return FormatObject(o); }
        std::string operator()(const engine::ValueList& l) const { return FormatList(l); }
    };
    // Each alternative of the value needs an overload it can convert to, or this doesn't compile.
    // An empty value and a null object both come out as "null".
    return std::visit(Visitor{}, value.v);
}

}  // namespace app::scenario
