/*
 * Looks up and runs authored calls by name each time they fire. Fire checks the target, the type
 * and operation, then the component, and logs the first one that fails. FromValue rebuilds a
 * binding from the three-part list that ToValue writes.
 */
#include "engine/core/Binding.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

// Splits at the first dot, so "A.B.C" means operation "B.C" of type "A". `type` is also set when
// only the operation is unknown, so go by the returned pointer.
const OpDesc* ResolveCall(const std::string& call, const TypeDesc** type, std::string* why) {
    size_t dot = call.find('.');
    if (dot == std::string::npos) {
        if (why) *why = "'" + call + "' is not of the form Type.Operation";
        return nullptr;
    }
    const TypeDesc* t = TypeRegistry::Get().Find(std::string_view(call).substr(0, dot));
    if (!t) {
        if (why) *why = "unknown type '" + call.substr(0, dot) + "'";
        return nullptr;
    }
    const OpDesc* op = t->FindOp(std::string_view(call).substr(dot + 1));
    if (!op && why) *why = "type '" + t->name + "' has no operation '" + call.substr(dot + 1) + "'";
    if (type) *type = t;
    return op;
}

bool Binding::Fire(const Value& eventValue) const {
    GameObject* go = target.get();
    if (!go) {
        Log("Binding '{}': its target object is missing", call);
        return false;
    }
    const TypeDesc* type = nullptr;
    std::string why;
    const OpDesc* op = ResolveCall(call, &type, &why);
    if (!op) {
        Log("Binding on '{}': {}", go->name, why);
        return false;
    }
    // Calls on the object itself ("GameObject.SetActive") need no component.
    Object* c = type == &TypeOf<GameObject>() ? static_cast<Object*>(go) : go->GetComponent(*type);
    if (!c) {
        Log("Binding '{}': '{}' has no {} component", call, go->name, type->name);
        return false;
    }
    // A fixed argument wins over the event's value.
    op->call(c, arg.isNone() ? eventValue : arg);
    return true;
}

// The checks that can fail come before the first assignment, so a refused value leaves `b` as it
// was. A null target is accepted and `call` is not looked up here; Fire reports both.
bool FieldTraits<Binding>::FromValue(Binding& b, const Value& v) {
    auto list = v.as<ValueList>();
    if (!list || list->size() != 3) return false;
    auto target = (*list)[0].as<Object*>();
    auto call = (*list)[1].as<std::string>();
    if (!call) return false;
    b.target = target && *target ? Ref<GameObject>(static_cast<GameObject*>(
                                       ConvertRef(*target, TypeOf<GameObject>())))
                                 : Ref<GameObject>();
    b.call = *call;
    b.arg = (*list)[2];
    return true;
}

}  // namespace engine
