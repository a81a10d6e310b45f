#pragma once
// An authored call: a button's or slider's "call Type.Operation on that object, with this
// argument". Resolved when it fires, so a binding to a missing object or operation logs a line
// instead of crashing.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace engine {

struct Binding {
    Ref<GameObject> target;
    std::string call;  // "Type.Operation"
    Value arg;         // fixed argument; none means "pass the event's own value"

    // Runs the bound operation; `eventValue` (a slider's value, a field's text) is passed when
    // the binding has no fixed argument and the operation takes one. False when it could not.
    bool Fire(const Value& eventValue = {}) const;
};

// Splits "Type.Operation" and finds both; null with a reason when either is unknown.
const OpDesc* ResolveCall(const std::string& call, const TypeDesc** type, std::string* why);

template <>
struct FieldTraits<Binding> {
    static FieldType Type() { return {Kind::Binding}; }
    static Value ToValue(const Binding& b) {
        return Value(ValueList{Value(static_cast<Object*>(b.target.get())), Value(b.call), b.arg});
    }
    static bool FromValue(Binding& b, const Value& v);
};

}  // namespace engine
