#pragma once
// Works out scenario expressions against the running world, and `set`s through them.
//
// Roots: store.int/float/string/has("key"), object("path"), scene, time.<name>, log,
// log.count("line"), audio.volume, audio.paused, quit, the roots services register (ads, os),
// and Class.member: a static of Class, else a field of its first active instance. Then, link by
// link: a field of a component, or for a game object active (activeSelf), activeInHierarchy,
// name, tag, layer, position, childCount, child(i) and Class (its component of that class);
// a component answers for its game object what it has no field for. Vectors have x y z (w),
// colours r g b a, lists [i] and count.
#include <optional>
#include <string>

#include "app/Scenario.h"
#include "engine/core/GameObject.h"
#include "engine/store/Store.h"

namespace app::scenario {

class Evaluator {
public:
    explicit Evaluator(engine::Store& store) : store_(store) {}

    engine::Value Eval(const Expr& e) const;

    // Whether the condition holds, with the left side's value as a scenario would write it.
    struct Outcome {
        bool holds = false;
        std::string actual;
    };
    Outcome Check(const Condition& c) const;

    // The static `target` names (Class.static), or null: the one kind of `set` that can be
    // prepared before the run starts.
    const engine::StatDesc* StaticOf(const Expr& target) const;
    void Assign(const Expr& target, const engine::Value& value) const;

private:
    engine::Value Root(const Expr& e, size_t& next) const;
    engine::Value ClassMember(const engine::TypeDesc& type, const Step& member) const;
    engine::Value Member(const engine::Value& v, const Step& s, const std::string& of) const;
    engine::Value ObjectMember(engine::Object* o, const Step& s, const std::string& of) const;
    // Null when the game object has no member of that name.
    std::optional<engine::Value> GameObjectMember(engine::GameObject* go, const Step& s,
                                                  const std::string& of) const;
    // What a `set` writes into: the first active instance for Class.field, else the object
    // the target's path reaches.
    engine::Object* Holder(const Expr& target) const;
    int IntArg(const Step& s, size_t i) const;
    std::string StringArg(const Step& s) const;

    engine::Store& store_;
};

}  // namespace app::scenario
