/*
 * Gives running code a view of objects by name: values of mixed kinds are compared, converted and
 * printed, and type descriptions are stored and searched. TypeOf<T>() adds a description to the
 * registry the first time that type is asked for, and the registry owns it from then on.
 * TypeOfObject leads from a live object to its description, whose Find methods yield the accessors
 * to use on that object. A search by type name finds only types described by then.
 */
#include "engine/core/Reflection.h"

#include <fmt/format.h>

#include <unordered_map>

#include "engine/core/GameObject.h"

namespace engine {

const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::None: return "nothing";
        case Kind::Bool: return "bool";
        case Kind::Int: return "int";
        case Kind::Float: return "float";
        case Kind::String: return "string";
        case Kind::Vec2: return "vector2";
        case Kind::Vec3: return "vector3";
        case Kind::Color: return "color";
        case Kind::Quat: return "quaternion";
        case Kind::Ref: return "reference";
        case Kind::List: return "list";
        case Kind::Binding: return "binding";
    }
    return "?";
}

// The table is indexed by the variant's position, so its order must follow the alternatives of
// Value::Variant. Kind::Binding has no alternative there and is never returned.
Kind Value::kind() const {
    static constexpr Kind kinds[] = {Kind::None, Kind::Bool,  Kind::Int,  Kind::Float,
                                     Kind::String, Kind::Vec2, Kind::Vec3, Kind::Color,
                                     Kind::Quat, Kind::Ref,   Kind::List};
    return kinds[v.index()];
}

bool Value::ToFloat(float& out) const {
    if (auto f = as<float>()) return out = *f, true;
    if (auto i = as<int>()) return out = float(*i), true;
    return false;
}

bool Value::ToInt(int& out) const {
    if (auto i = as<int>()) return out = *i, true;
    if (auto f = as<float>()) {
        // Only whole numbers become ints: 2.0 is 2, 2.5 is a type error.
        if (*f != std::floor(*f)) return false;
        return out = int(*f), true;
    }
    return false;
}

std::string ToString(const Value& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const { return fmt::format("{}", f); }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(const Vector2& v) const { return fmt::format("({}, {})", v.x, v.y); }
        std::string operator()(const Vector3& v) const {
            return fmt::format("({}, {}, {})", v.x, v.y, v.z);
        }
        std::string operator()(const Color& c) const {
            return fmt::format("RGBA({}, {}, {}, {})", c.r, c.g, c.b, c.a);
        }
        std::string operator()(const Quaternion& q) const {
            return fmt::format("({}, {}, {}, {})", q.x, q.y, q.z, q.w);
        }
        std::string operator()(Object* o) const { return o ? o->name : "null"; }
        std::string operator()(const ValueList& l) const {
            std::string s = "[";
            for (size_t i = 0; i < l.size(); ++i) s += (i ? ", " : "") + ToString(l[i]);
            return s + "]";
        }
    };
    return std::visit(Visitor{}, value.v);
}

// An int and a float compare as floats, so 2 equals 2.0, while true and 1 differ because a bool
// does not convert. Values of one kind use the variant's own comparison, which for lists comes
// back here element by element: [1] equals [1.0].
bool operator==(const Value& a, const Value& b) {
    float fa, fb;
    if (a.kind() != b.kind() && a.ToFloat(fa) && b.ToFloat(fb)) return fa == fb;
    return a.v == b.v;
}

// The derived type is searched before its bases, so a field described again under the same name
// hides the inherited one.
const FieldDesc* TypeDesc::FindField(std::string_view n) const {
    for (const TypeDesc* t = this; t; t = t->base)
        for (auto& f : t->fields)
            if (f.name == n) return &f;
    return nullptr;
}

const OpDesc* TypeDesc::FindOp(std::string_view n) const {
    for (const TypeDesc* t = this; t; t = t->base)
        for (auto& o : t->ops)
            if (o.name == n) return &o;
    return nullptr;
}

// Unlike the lookups by name, this looks only at operations described on this very type and does
// not climb to its base.
const OpDesc* TypeDesc::FindOpByKey(std::string_view key) const {
    for (auto& o : ops)
        if (o.key == key) return &o;
    return nullptr;
}

const StatDesc* TypeDesc::FindStat(std::string_view n) const {
    for (const TypeDesc* t = this; t; t = t->base)
        for (auto& s : t->stats)
            if (s.name == n) return &s;
    return nullptr;
}

// Comparing addresses is enough because TypeOf keeps one description per type. Only bases declared
// through TypeInfo::base count.
bool TypeDesc::Is(const TypeDesc& other) const {
    for (const TypeDesc* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry registry;
    return registry;
}

TypeDesc& TypeRegistry::Add(std::type_index type, std::string name) {
    // Each description has its own allocation, so the pointers held by TypeOf and by base links
    // survive growth of the vector.
    types_.push_back(std::make_unique<TypeDesc>());
    TypeDesc& d = *types_.back();
    d.type = type;
    d.name = std::move(name);
    ordered_.push_back(&d);
    return d;
}

const TypeDesc* TypeRegistry::Find(std::string_view name) const {
    for (auto* d : ordered_)
        if (d->name == name) return d;
    return nullptr;
}

const TypeDesc* TypeRegistry::Find(std::type_index type) const {
    for (auto* d : ordered_)
        if (d->type == type) return d;
    return nullptr;
}

void TypeRegistry::ResetStatics() {
    // Each reset closure holds the value copied when stat() ran, so a static changed before its
    // type was described returns to that changed value.
    for (auto* d : ordered_)
        for (auto& s : d->stats) s.reset();
}

const TypeDesc& TypeOfObject(const Object* object) {
    // The registry's search compares type names; what it found is kept by the address of the
    // type's info, which is one object per type in a program.
    static thread_local std::unordered_map<const std::type_info*, const TypeDesc*> found;
    const std::type_info* t = &typeid(*object);
    if (auto it = found.find(t); it != found.end()) return *it->second;
    const TypeDesc* d = TypeRegistry::Get().Find(std::type_index(*t));
    // This answer is not kept in the cache, so a type described later is found on the next call.
    if (!d) return TypeOf<Component>();  // an undescribed type shows as a plain component
    found.emplace(t, d);
    return *d;
}

// An object that already fits is returned as it is, before any search among its siblings. Null
// comes back both for a null object and for no match, so a caller that must tell them apart tests
// for null first, as FieldTraits<Ref<T>> does.
Object* ConvertRef(Object* object, const TypeDesc& want) {
    if (!object) return nullptr;
    if (want.isInstance(object)) return object;
    if (want.isComponent) {
        if (auto go = dynamic_cast<GameObject*>(object)) return go->GetComponent(want);
        if (auto c = dynamic_cast<Component*>(object)) return c->gameObject()->GetComponent(want);
    }
    if (&want == &TypeOf<GameObject>())
        if (auto c = dynamic_cast<Component*>(object)) return c->gameObject();
    return nullptr;
}

}  // namespace engine
