/*
 * Reads scenario expressions from the running game and writes values back into it. Eval lets Root
 * use up the first step or two of a chain, then passes the result through Member one step at a
 * time; objects go on to ObjectMember, which tries their fields before GameObjectMember. Assign
 * walks the same kind of chain but stops one step short, at the object Holder finds, and sets the
 * last name on it. Problems are thrown as Error, marked missing where later frames may bring the
 * thing into being, and that mark decides whether `until` waits or the run stops.
 */
#include "app/ScenarioEval.h"

#include <fmt/format.h>

#include <optional>

#include "app/ScenarioCompare.h"
#include "app/ScenarioServices.h"
#include "app/ScenarioWorld.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace app::scenario {

using engine::Value;

namespace {

// Expects i to be at least 1, because the message quotes the step before it: a bare `time` is told
// to add .time or .timeScale.
const Step& Need(const Expr& e, size_t i, const char* what) {
    if (i >= e.steps.size())
        throw Error(fmt::format("{} is not a value on its own; add {}", e.steps[i - 1].text, what));
    return e.steps[i];
}

void NoCall(const Step& s) {
    if (s.call) throw Error(fmt::format("{} is not an operation; drop the ()", s.text));
}

Value TimeMember(const Step& s) {
    NoCall(s);
    using engine::Time;
    // Built on each call, since it copies the clock's values; a table kept between calls would go
    // on answering with the first reading.
    const std::pair<const char*, Value> members[] = {
        {"time", Time::time},
        {"timeScale", Time::timeScale},
        {"deltaTime", Time::deltaTime},
        {"unscaledTime", Time::unscaledTime},
        {"unscaledDeltaTime", Time::unscaledDeltaTime},
        {"fixedDeltaTime", Time::fixedDeltaTime},
        {"realtimeSinceStartup", Time::realtimeSinceStartup},
        {"timeSinceLevelLoad", Time::timeSinceLevelLoad},
        {"frameCount", Time::frameCount}};
    for (auto& [name, value] : members)
        if (s.name == name) return value;
    throw Error(fmt::format("time has no member '{}'", s.name));
}

Value AudioMember(const Step& s) {
    NoCall(s);
    using engine::AudioSystem;
    // These three come from the audio system itself and are answered before the type lookup, so
    // they don't need AudioListener to be registered.
    if (s.name == "master") return AudioSystem::masterVolume;
    if (s.name == "music") return AudioSystem::musicVolume;
    if (s.name == "effects") return AudioSystem::effectsVolume;
    const engine::TypeDesc* listener = engine::TypeRegistry::Get().Find("AudioListener");
    if (!listener) throw Error("audio is not available yet");
    // The scenario word `paused` reads the static called `pause`; `volume` keeps its name.
    const char* stat = s.name == "volume" ? "volume" : s.name == "paused" ? "pause" : nullptr;
    if (!stat)
        throw Error(fmt::format("audio has volume, paused, master, music and effects, not '{}'",
                                s.name));
    const engine::StatDesc* d = listener->FindStat(stat);
    if (!d) throw Error(fmt::format("AudioListener has no static '{}'", stat));
    return d->get();
}

Value LogLines() {
    engine::ValueList lines;
    for (const std::string& line : engine::LogSink::Get().Lines()) lines.emplace_back(line);
    return lines;
}

std::optional<Value> VectorMember(const Value& v, std::string_view name) {
    auto pick = [&](std::initializer_list<std::pair<char, float>> parts) -> std::optional<Value> {
        for (auto& [n, x] : parts)
            if (name.size() == 1 && name[0] == n) return Value(x);
        // No match is not an error here: Member raises it, as it knows which expression the value
        // came from.
        return std::nullopt;
    };
    if (auto p = v.as<engine::Vector3>()) return pick({{'x', p->x}, {'y', p->y}, {'z', p->z}});
    if (auto p = v.as<engine::Vector2>()) return pick({{'x', p->x}, {'y', p->y}});
    if (auto p = v.as<engine::Color>())
        return pick({{'r', p->r}, {'g', p->g}, {'b', p->b}, {'a', p->a}});
    if (auto p = v.as<engine::Quaternion>())
        return pick({{'x', p->x}, {'y', p->y}, {'z', p->z}, {'w', p->w}});
    return std::nullopt;
}

const engine::TypeDesc* ComponentType(std::string_view name) {
    const engine::TypeDesc* t = engine::TypeRegistry::Get().Find(name);
    return t && t->isComponent ? t : nullptr;
}

// A string names an enum value where the field has names for them.
Value Coerce(const engine::FieldType& type, const Value& v) {
    // With the names {"Low", "High"}, "High" becomes 1. A string that matches no name is passed on
    // unchanged, and the setter decides whether to take it.
    auto s = v.as<std::string>();
    if (!s || !type.enumNames || type.kind != engine::Kind::Int) return v;
    for (size_t i = 0; i < type.enumNames->size(); ++i)
        if ((*type.enumNames)[i] == *s) return Value(int(i));
    return v;
}

// What a game object answers besides its described fields and its components.
bool IsObjectMember(std::string_view name) {
    // Keep in step with the names GameObjectMember answers. ClassMember uses this list to tell a
    // name that may work once an instance exists from a misspelt one.
    for (std::string_view n : {"active", "activeSelf", "activeInHierarchy", "position",
                               "childCount", "gameObject", "child"})
        if (name == n) return true;
    return false;
}

// An enum reads as the name of its value where the field or static has names for them.
Value Named(const engine::FieldType& type, Value v) {
    auto i = v.as<int>();
    const auto* names = type.enumNames;
    // A value outside the names, such as 5 where there are three, stays a number.
    if (i && names && *i >= 0 && size_t(*i) < names->size()) return (*names)[size_t(*i)];
    return v;
}

Value Read(const engine::FieldDesc& field, const engine::Object* o) {
    return Named(field.type, field.get(o));
}

}  // namespace

Value Evaluator::Eval(const Expr& e) const {
    if (e.literal) return e.value;
    size_t next = 0;
    Value v = Root(e, next);
    // Root leaves `next` at the first step it did not use. For object("A/B").child(0).active it
    // takes one step, and the loop then handles child(0) and active. The text of the step before
    // is handed along so that an error can say which part of the chain was at fault.
    for (; next < e.steps.size(); ++next) v = Member(v, e.steps[next], e.steps[next - 1].text);
    return v;
}

Evaluator::Outcome Evaluator::Check(const Condition& c) const {
    Value left = Eval(c.left);
    Value right = Eval(c.right);
    // The text comes from the same reading that was compared, so a message shows the value that
    // decided the outcome.
    return {Compare(left, c.op, right), Format(left)};
}

// Built-in names are tried first, then probes, then classes, so a class named like a built-in
// can't be reached by that name. `next` comes back as 1 when the root is a value by itself and as
// 2 when its member was used up too.
Value Evaluator::Root(const Expr& e, size_t& next) const {
    const Step& root = e.steps[0];
    const std::string& name = root.name;
    next = 1;
    if (name == "object") {
        if (!root.call || root.args.size() != 1)
            throw Error("object takes one path: object(\"A/B\")");
        std::string path = StringArg(root);
        engine::GameObject* go = FindPath(path);
        // Marked missing, so `until` can wait for an object that has not been made yet.
        if (!go) throw Error(fmt::format("no object at \"{}\"", path), true);
        return static_cast<engine::Object*>(go);
    }
    if (root.call) throw Error(fmt::format("{} is not an operation; drop the ()", name));
    if (name == "scene") return engine::Engine::Current().activeScene().name;
    if (name == "quit") return engine::Engine::Current().quitRequested();
    if (name == "log") {
        // Only the form with parentheses is taken here: log.count("text") asks the sink about that
        // text. A plain log.count falls through to the list of lines, and Member answers with its
        // length.
        if (e.steps.size() > 1 && e.steps[1].name == "count" && e.steps[1].call) {
            next = 2;
            return engine::LogSink::Get().Count(StringArg(e.steps[1]));
        }
        return LogLines();
    }
    // From here on the root means nothing alone, so each branch uses up the second step as well.
    next = 2;
    if (name == "time") return TimeMember(Need(e, 1, ".time or .timeScale"));
    if (name == "audio") return AudioMember(Need(e, 1, ".volume or .paused"));
    if (name == "store") {
        const Step& s = Need(e, 1, ".int(\"key\")");
        if (!s.call || s.args.size() != 1)
            throw Error(fmt::format("{} takes one key: store.int(\"key\")", s.text));
        std::string key = StringArg(s);
        if (s.name == "int") return store_.GetInt(key);
        if (s.name == "float") return store_.GetFloat(key);
        if (s.name == "string") return store_.GetString(key);
        if (s.name == "has") return store_.HasKey(key);
        throw Error(fmt::format("store has int, float, string and has, not '{}'", s.name));
    }
    if (IsProbeRoot(name)) {
        const Probe* probe = FindProbe(name);
        // The name is reserved but nothing is registered under it. Saying so is clearer than
        // calling it an unknown class, and the error is not marked missing, so `until` does not
        // wait on it.
        if (!probe) throw Error(fmt::format("{} is not available yet", name));
        const Step& s = Need(e, 1, ".member");
        std::vector<Value> args;
        // Arguments are whole expressions, so a probe can be given a value read from the game.
        for (const Expr& a : s.args) args.push_back(Eval(a));
        return (*probe)(s.name, args);
    }
    const engine::TypeDesc* type = engine::TypeRegistry::Get().Find(name);
    if (!type) throw Error(fmt::format("unknown class or name '{}'", name));
    return ClassMember(*type, Need(e, 1, ".static or .field"));
}

Value Evaluator::ClassMember(const engine::TypeDesc& type, const Step& member) const {
    NoCall(member);
    // Statics come first because they need no instance; a static therefore hides a field of the
    // same name.
    if (const engine::StatDesc* stat = type.FindStat(member.name))
        return Named(stat->type, stat->get());
    if (engine::Component* instance = engine::Engine::Current().FindObjectOfType(type))
        return ObjectMember(instance, member, type.name);
    // With no instance about, a name the class would answer is worth waiting for. An unknown name
    // is a final error, so a typo in an `until` stops the run at once.
    if (type.FindField(member.name) || IsObjectMember(member.name))
        throw Error(fmt::format("no active {}", type.name), true);
    throw Error(fmt::format("{} has no static or field '{}'", type.name, member.name));
}

Value Evaluator::Member(const Value& v, const Step& s, const std::string& of) const {
    if (s.index) {
        auto list = v.as<engine::ValueList>();
        if (!list) throw Error(fmt::format("{} is {}, not a list", of, Format(v)));
        int i = IntArg(s, 0);
        // Marked missing because a list may grow: the third log line can be waited for before it
        // is written.
        if (i < 0 || size_t(i) >= list->size())
            throw Error(fmt::format("{} has {} entries; there is no [{}]", of, list->size(), i),
                        true);
        return (*list)[size_t(i)];
    }
    // An empty value is treated as a null object, so a chain through an unset reference reports it
    // as null and missing, not as a value of the wrong kind.
    if (v.as<engine::Object*>() || v.isNone())
        return ObjectMember(v.isNone() ? nullptr : *v.as<engine::Object*>(), s, of);
    if (!s.call) {
        if (auto part = VectorMember(v, s.name)) return *part;
        if (auto list = v.as<engine::ValueList>(); list && s.name == "count")
            return int(list->size());
    }
    throw Error(fmt::format("{} is {}, which has no member '{}'", of, Format(v), s.name));
}

Value Evaluator::ObjectMember(engine::Object* o, const Step& s, const std::string& of) const {
    if (!o) throw Error(fmt::format("{} is null", of), true);
    // The object's own described fields win over the names shared by game objects, so a component
    // with a field called `position` answers with that field. A step with parentheses skips this
    // and is judged further down.
    if (!s.call)
        if (const engine::FieldDesc* f = engine::TypeOfObject(o).FindField(s.name))
            return Read(*f, o);
    // A component also answers for the game object it sits on, so its `active` or `position` can
    // be asked directly. If neither cast succeeds, the object is an asset.
    auto component = dynamic_cast<engine::Component*>(o);
    engine::GameObject* go =
        component ? component->gameObject() : dynamic_cast<engine::GameObject*>(o);
    if (!go) {
        // An asset (a material, a clip): its described fields, and its name.
        if (s.name == "name" && !s.call) return o->name;
        throw Error(fmt::format("{} has no field '{}'", engine::TypeOfObject(o).name, s.name));
    }
    if (auto v = GameObjectMember(go, s, of)) return *v;
    if (component)
        throw Error(fmt::format("{} has no field '{}'", engine::TypeOfObject(o).name, s.name));
    throw Error(fmt::format("a game object has no member '{}' (in {})", s.name, s.text));
}

std::optional<Value> Evaluator::GameObjectMember(engine::GameObject* go, const Step& s,
                                                 const std::string& of) const {
    const std::string& n = s.name;
    // Handled before NoCall because it is the one member here that takes parentheses.
    if (n == "child") {
        if (!s.call || s.args.size() != 1)
            throw Error(fmt::format("child takes one index: {}.child(0)", of));
        int i = IntArg(s, 0);
        if (i < 0 || i >= go->transform()->childCount())
            throw Error(fmt::format("{} has {} children; there is no child({})", of,
                                    go->transform()->childCount(), i),
                        true);
        return static_cast<engine::Object*>(go->transform()->GetChild(i)->gameObject());
    }
    NoCall(s);
    if (n == "active" || n == "activeSelf") return go->activeSelf();
    if (n == "activeInHierarchy") return go->activeInHierarchy();
    if (n == "position") return go->transform()->position();
    if (n == "childCount") return go->transform()->childCount();
    if (n == "gameObject") return static_cast<engine::Object*>(go);
    if (const engine::FieldDesc* f = engine::TypeOfObject(go).FindField(n)) return Read(*f, go);
    // The name of a component type steps to that component, as in object("A/B").Text. If the
    // object lacks it, the error is marked missing, since it may be added later.
    if (const engine::TypeDesc* type = ComponentType(n)) {
        engine::Component* c = go->GetComponent(*type);
        if (!c) throw Error(fmt::format("{} has no {}", PathOf(go), n), true);
        return static_cast<engine::Object*>(c);
    }
    // Nothing by that name: ObjectMember words the error, as it knows whether the chain came from
    // a component or a game object.
    return std::nullopt;
}

// Only a chain of two steps can name a static, such as Vonk_MenuScript.Env. Null means the target
// is something else and Assign should look for a holder.
const engine::StatDesc* Evaluator::StaticOf(const Expr& target) const {
    if (target.steps.size() != 2 || IsProbeRoot(target.steps[0].name)) return nullptr;
    const engine::TypeDesc* type = engine::TypeRegistry::Get().Find(target.steps[0].name);
    return type ? type->FindStat(target.steps[1].name) : nullptr;
}

void Evaluator::Assign(const Expr& target, const Value& value) const {
    const std::string& field = target.steps.back().name;
    // Always throws, so the code after a refusal never runs; the dereference of `b` below depends
    // on that.
    auto refuse = [&](const char* what) {
        throw Error(fmt::format("{} can't take {}{}", target.text, Format(value), what));
    };
    if (const engine::StatDesc* stat = StaticOf(target)) {
        if (!stat->set(Coerce(stat->type, value))) refuse("");
        return;
    }
    engine::Object* holder = Holder(target);
    if (const engine::FieldDesc* f = engine::TypeOfObject(holder).FindField(field)) {
        if (!f->set(holder, Coerce(f->type, value))) refuse("");
        return;
    }
    auto component = dynamic_cast<engine::Component*>(holder);
    engine::GameObject* go =
        component ? component->gameObject() : dynamic_cast<engine::GameObject*>(holder);
    // Reached only when the type describes no field of that name. Of the names game objects
    // answer, only these two can be set this way; `position` and the rest end in the error below.
    if (go && (field == "active" || field == "activeSelf")) {
        auto b = value.as<bool>();
        if (!b) refuse(": active is true or false");
        go->SetActive(*b);
        return;
    }
    throw Error(
        fmt::format("{} has no field '{}' to set", engine::TypeOfObject(holder).name, field));
}

engine::Object* Evaluator::Holder(const Expr& target) const {
    const std::string& field = target.steps.back().name;
    const engine::TypeDesc* type =
        target.steps.size() == 2 ? engine::TypeRegistry::Get().Find(target.steps[0].name) : nullptr;
    // Class.field means the field on the active instance. Longer chains, and roots that are not
    // classes, are evaluated without their last step instead.
    if (type && !target.steps[0].call) {
        if (engine::Component* instance = engine::Engine::Current().FindObjectOfType(*type))
            return instance;
        if (type->FindField(field)) throw Error(fmt::format("no active {}", type->name), true);
        throw Error(fmt::format("{} has no static or field '{}'", type->name, field));
    }
    // For object("A/B").Text.text this leaves object("A/B").Text, whose value must be the object
    // to write to.
    Expr prefix = target;
    prefix.steps.pop_back();
    Value v = Eval(prefix);
    auto p = v.as<engine::Object*>();
    // A null reference is marked missing, as it may be filled later; a number or a string in its
    // place is a final error.
    if (!p || !*p)
        throw Error(fmt::format("{} is {}, which has no fields", prefix.text, Format(v)),
                    p != nullptr);
    return *p;
}

// The step must have an argument at i; GameObjectMember checks that for child before it calls
// this.
int Evaluator::IntArg(const Step& s, size_t i) const {
    Value v = Eval(s.args[i]);
    int n = 0;
    if (!v.ToInt(n)) throw Error(fmt::format("{} wants a whole number, not {}", s.text, Format(v)));
    return n;
}

std::string Evaluator::StringArg(const Step& s) const {
    // Checked here too, so log.count can pass its step straight in. Root checks object and store
    // itself beforehand to give a message with an example.
    if (s.args.size() != 1) throw Error(fmt::format("{} takes one string", s.text));
    Value v = Eval(s.args[0]);
    auto str = v.as<std::string>();
    if (!str) throw Error(fmt::format("{} wants a string, not {}", s.text, Format(v)));
    return *str;
}

}  // namespace app::scenario
