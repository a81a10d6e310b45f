/*
 * Stores an animator's named, typed parameters. The setters go through Writable, which creates a
 * parameter on first use and refuses a later write of another type; the getters go through Find
 * and fall back to zero or false. Triggers share boolValue with bools and stay set until
 * ResetTrigger or ConsumeTrigger clears them. The FieldTraits specialisation turns the whole map
 * into a plain list and back.
 */
#include "engine/anim/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Indexed by the enum's value and searched to turn a name back into one, so the order must match
// AnimParamType and the loop bound in ParamFromValue must match the count.
constexpr const char* kTypeNames[] = {"int", "float", "bool", "trigger"};

const char* ParamTypeName(AnimParamType type) {
    return kTypeNames[int(type)];
}

Value ParamValue(const AnimParam& p) {
    switch (p.type) {
        case AnimParamType::Int:
            return Value(p.intValue);
        case AnimParamType::Float:
            return Value(p.floatValue);
        // Bool and trigger both keep their value in boolValue.
        default:
            return Value(p.boolValue);
    }
}

// Reads one entry, so ["jump", "trigger", true] gives a set trigger named jump. It fails on a
// wrong size, an unknown type name or a value that does not fit. Name and p may be partly written
// by then, so the caller must discard them on false.
bool ParamFromValue(const Value& entry, std::string& name, AnimParam& p) {
    auto e = entry.as<ValueList>();
    if (!e || e->size() != 3) return false;
    auto n = (*e)[0].as<std::string>();
    auto type = (*e)[1].as<std::string>();
    if (!n || !type) return false;
    name = *n;
    const Value& v = (*e)[2];
    for (int t = 0; t < 4; ++t) {
        if (*type != kTypeNames[t]) continue;
        p.type = AnimParamType(t);
        if (p.type == AnimParamType::Int) return v.ToInt(p.intValue);
        if (p.type == AnimParamType::Float) return v.ToFloat(p.floatValue);
        // Numbers go through a conversion, but a bool or trigger needs an actual bool.
        auto b = v.as<bool>();
        if (b) p.boolValue = *b;
        return b != nullptr;
    }
    return false;
}
}  // namespace

// Parameters as tools read them and copies carry them: a list of [name, type, value].
template <>
struct FieldTraits<std::map<std::string, AnimParam>> {
    using Map = std::map<std::string, AnimParam>;
    static FieldType Type() { return {Kind::List, Kind::List}; }
    static Value ToValue(const Map& params) {
        ValueList list;
        // The map iterates in name order, so equal parameters give the same list however they were
        // added.
        for (auto& [name, p] : params)
            list.push_back(
                Value(ValueList{Value(name), Value(ParamTypeName(p.type)), ParamValue(p)}));
        return Value(std::move(list));
    }
    static bool FromValue(Map& out, const Value& v) {
        auto list = v.as<ValueList>();
        if (!list) return false;
        // Filled apart from out, so one bad entry rejects the list and leaves the existing
        // parameters untouched. If a name appears twice, the later entry wins.
        Map params;
        for (const Value& entry : *list) {
            std::string name;
            AnimParam p;
            if (!ParamFromValue(entry, name, p)) return false;
            params[name] = p;
        }
        out = std::move(params);
        return true;
    }
};

void Animator::Describe(TypeInfo<Animator>& t) {
    t.base<Behaviour>()
        .field("controller", &Animator::controller)
        .field("speed", &Animator::speed)
        .field("currentState", &Animator::currentState)
        .field("parameters", &Animator::parameters_)
        .op("Play", &Animator::Play)
        .op("SetTrigger", &Animator::SetTrigger)
        .op("ResetTrigger", &Animator::ResetTrigger);
}

AnimParam* Animator::Writable(const std::string& param, AnimParamType type) {
    // An existing parameter is left as it is, so the first write fixes the type. After
    // SetInteger("speed", 2), a SetFloat on speed logs the mismatch, gets null and changes
    // nothing.
    auto [it, added] = parameters_.try_emplace(param);
    if (added) it->second.type = type;
    if (it->second.type == type) return &it->second;
    Log("Animator on '{}': parameter '{}' is a {}, not a {}", gameObject()->name, param,
        ParamTypeName(it->second.type), ParamTypeName(type));
    return nullptr;
}

const AnimParam* Animator::Find(const std::string& param) const {
    auto it = parameters_.find(param);
    return it == parameters_.end() ? nullptr : &it->second;
}

void Animator::SetInteger(const std::string& param, int value) {
    if (auto p = Writable(param, AnimParamType::Int)) p->intValue = value;
}

void Animator::SetFloat(const std::string& param, float value) {
    if (auto p = Writable(param, AnimParamType::Float)) p->floatValue = value;
}

void Animator::SetBool(const std::string& param, bool value) {
    if (auto p = Writable(param, AnimParamType::Bool)) p->boolValue = value;
}

void Animator::SetTrigger(const std::string& param) {
    if (auto p = Writable(param, AnimParamType::Trigger)) p->boolValue = true;
}

// Resetting an unknown name creates the trigger, unset.
void Animator::ResetTrigger(const std::string& param) {
    if (auto p = Writable(param, AnimParamType::Trigger)) p->boolValue = false;
}

// The getters do not check the type: each reads its own field of whatever parameter has that name.
// Reading an unknown name does not create it.
int Animator::GetInteger(const std::string& param) const {
    auto p = Find(param);
    return p ? p->intValue : 0;
}

float Animator::GetFloat(const std::string& param) const {
    auto p = Find(param);
    return p ? p->floatValue : 0.0f;
}

// Also reports a set trigger, without clearing it.
bool Animator::GetBool(const std::string& param) const {
    auto p = Find(param);
    return p && p->boolValue;
}

// Reads and clears in one step, so a trigger set twice before this call is still seen only once. A
// missing name or another type returns false and is left alone, so a plain bool cannot be cleared
// by mistake.
bool Animator::ConsumeTrigger(const std::string& param) {
    auto it = parameters_.find(param);
    if (it == parameters_.end() || it->second.type != AnimParamType::Trigger) return false;
    bool was = it->second.boolValue;
    it->second.boolValue = false;
    return was;
}

}  // namespace engine
