#pragma once
// Each component type describes itself once: its fields, its public operations and its statics.
// The content loader, the Instantiate copier, button bindings and the scenario runner all work
// from that one description.
//
//   void Time_Manager::Describe(engine::TypeInfo<Time_Manager>& t) {
//       t.field("timecounterText", &Time_Manager::timecounterText)
//        .op("starton_failtime", &Time_Manager::starton_failtime)
//        .stat("isTimeOver", &Time_Manager::isTimeOver);
//   }
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Component;
class Behaviour;

enum HookBits : unsigned { HookFixed = 1, HookUpdate = 2, HookLate = 4 };

enum class Kind { None, Bool, Int, Float, String, Vec2, Vec3, Color, Quat, Ref, List, Binding };
const char* KindName(Kind kind);

struct Value;
using ValueList = std::vector<Value>;

// A reflected value: what a field, a static or an operation argument holds.
struct Value {
    using Variant = std::variant<std::monostate, bool, int, float, std::string, Vector2, Vector3,
                                 Color, Quaternion, Object*, ValueList>;
    Variant v;

    Value() = default;
    template <typename T>
    requires std::is_constructible_v<Variant, T> Value(T&& x) : v(std::forward<T>(x)) {}
    Value(const char* s) : v(std::string(s)) {}

    Kind kind() const;
    bool isNone() const { return v.index() == 0; }
    template <typename T>
    const T* as() const {
        return std::get_if<T>(&v);
    }
    template <typename T>
    T* as() {
        return std::get_if<T>(&v);
    }
    // Numbers convert between int and float; everything else must match.
    bool ToFloat(float& out) const;
    bool ToInt(int& out) const;
};

// Text form for prints and messages: true/false, numbers, raw strings, (x, y, z), object names.
std::string ToString(const Value& value);
bool operator==(const Value& a, const Value& b);

struct FieldType {
    Kind kind = Kind::None;
    Kind elem = Kind::None;                  // element kind of a List
    const TypeDesc& (*refType)() = nullptr;  // target type of a Ref (or of a List of Refs)
    const std::vector<std::string>* enumNames = nullptr;  // an enum's values by name, in order
};

// Specialise for an enum whose values content files should name instead of number:
//   template <> struct engine::EnumNames<MeshShape> { static inline const std::vector<std::string>
//       names = {"Box", "Sphere", ...}; };
template <typename E>
struct EnumNames {};

template <typename E>
const std::vector<std::string>* EnumNameList() {
    if constexpr (requires { EnumNames<E>::names; })
        return &EnumNames<E>::names;
    else
        return nullptr;
}

struct FieldDesc {
    std::string name;
    FieldType type;
    std::function<Value(const Object*)> get;
    std::function<bool(Object*, const Value&)> set;
    bool readOnly = false;  // a property without a setter: set always refuses
};

struct OpDesc {
    std::string name;
    Kind arg = Kind::None;
    std::function<void(Object*, const Value&)> call;
    // The member-function pointer's bytes, so Invoke(&T::Op) can find the operation's name.
    std::string key;
};

struct StatDesc {
    std::string name;
    FieldType type;
    std::function<Value()> get;
    std::function<bool(const Value&)> set;
    std::function<void()> reset;
};

struct TypeDesc {
    std::string name;
    std::type_index type = typeid(void);
    const TypeDesc* base = nullptr;
    bool isComponent = false;
    bool isBehaviour = false;
    std::function<std::unique_ptr<Component>()> create;  // null for abstract types
    bool (*isInstance)(const Object*) = nullptr;
    unsigned hooks = 0;  // HookFixed | HookUpdate | HookLate: the per-frame hooks it overrides
    std::vector<FieldDesc> fields;
    std::vector<OpDesc> ops;
    std::vector<StatDesc> stats;
    // Components of this type, or of one derived from it, that came into a running world so
    // far (Engine::Arrivals).
    mutable uint64_t arrivals = 0;

    // Lookups walk up through the described base types.
    const FieldDesc* FindField(std::string_view fieldName) const;
    const OpDesc* FindOp(std::string_view opName) const;
    const OpDesc* FindOpByKey(std::string_view key) const;
    const StatDesc* FindStat(std::string_view statName) const;
    bool Is(const TypeDesc& other) const;  // this type or one of its described bases
};

class TypeRegistry {
public:
    static TypeRegistry& Get();
    TypeDesc& Add(std::type_index type, std::string name);
    const TypeDesc* Find(std::string_view name) const;
    const TypeDesc* Find(std::type_index type) const;
    const std::vector<TypeDesc*>& All() const { return ordered_; }
    // Program-run statics go back to the values they had when their type was described.
    void ResetStatics();

private:
    std::vector<std::unique_ptr<TypeDesc>> types_;
    std::vector<TypeDesc*> ordered_;
};

// The reflected type of a live object (its most derived registered type).
const TypeDesc& TypeOfObject(const Object* object);

// One answer per concrete type, worked out the first time an object of that type is met. A
// search over every component of the world meets a few dozen types thousands of times, and a
// dynamic_cast that fails walks the whole class tree comparing type names.
template <typename V>
class PerConcreteType {
public:
    template <typename F>
    V Get(const Object* object, F&& compute) {
        const std::type_info* type = &typeid(*object);
        for (const auto& [seen, value] : seen_)
            if (seen == type) return value;
        V value = compute(object);
        seen_.emplace_back(type, value);
        return value;
    }

private:
    std::vector<std::pair<const std::type_info*, V>> seen_;
};

// Converts an object to the wanted type the way authored references do: a game object stands
// for its first component of a component type, and a component for its game object.
Object* ConvertRef(Object* object, const TypeDesc& want);

template <typename T>
const TypeDesc& TypeOf();

// ---- field traits: how a C++ field type maps to a Value ----

template <typename F, typename = void>
struct FieldTraits;

template <typename F, Kind K>
struct PlainTraits {
    static FieldType Type() { return {K}; }
    static Value ToValue(const F& f) { return Value(f); }
    static bool FromValue(F& f, const Value& v) {
        if (auto p = v.as<F>()) {
            f = *p;
            return true;
        }
        return false;
    }
};

template <>
struct FieldTraits<bool> : PlainTraits<bool, Kind::Bool> {};
template <>
struct FieldTraits<std::string> : PlainTraits<std::string, Kind::String> {};
template <>
struct FieldTraits<Vector2> : PlainTraits<Vector2, Kind::Vec2> {};
template <>
struct FieldTraits<Vector3> : PlainTraits<Vector3, Kind::Vec3> {};
template <>
struct FieldTraits<Color> : PlainTraits<Color, Kind::Color> {};
template <>
struct FieldTraits<Quaternion> : PlainTraits<Quaternion, Kind::Quat> {};

template <>
struct FieldTraits<int> {
    static FieldType Type() { return {Kind::Int}; }
    static Value ToValue(int f) { return Value(f); }
    static bool FromValue(int& f, const Value& v) { return v.ToInt(f); }
};
template <>
struct FieldTraits<float> {
    static FieldType Type() { return {Kind::Float}; }
    static Value ToValue(float f) { return Value(f); }
    static bool FromValue(float& f, const Value& v) { return v.ToFloat(f); }
};
template <typename E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static FieldType Type() { return {Kind::Int, Kind::None, nullptr, EnumNameList<E>()}; }
    static Value ToValue(E f) { return Value(static_cast<int>(f)); }
    static bool FromValue(E& f, const Value& v) {
        int i;
        if (!v.ToInt(i)) return false;
        f = static_cast<E>(i);
        return true;
    }
};

template <typename T>
struct FieldTraits<Ref<T>> {
    static FieldType Type() { return {Kind::Ref, Kind::None, &TypeOf<T>}; }
    static Value ToValue(const Ref<T>& f) { return Value(static_cast<Object*>(f.get())); }
    static bool FromValue(Ref<T>& f, const Value& v) {
        if (v.isNone()) {
            f = nullptr;
            return true;
        }
        auto p = v.as<Object*>();
        if (!p) return false;
        if (!*p) {
            f = nullptr;
            return true;
        }
        Object* o = ConvertRef(*p, TypeOf<T>());
        if (!o) return false;
        f = Ref<T>(static_cast<T*>(o));
        return true;
    }
};

template <typename U>
struct FieldTraits<std::vector<U>> {
    static FieldType Type() {
        FieldType e = FieldTraits<U>::Type();
        return {Kind::List, e.kind, e.refType, e.enumNames};
    }
    static Value ToValue(const std::vector<U>& f) {
        ValueList list;
        list.reserve(f.size());
        for (const auto& x : f) list.push_back(FieldTraits<U>::ToValue(x));
        return Value(std::move(list));
    }
    static bool FromValue(std::vector<U>& f, const Value& v) {
        auto p = v.as<ValueList>();
        if (!p) return false;
        std::vector<U> out(p->size());
        for (size_t i = 0; i < p->size(); ++i)
            if (!FieldTraits<U>::FromValue(out[i], (*p)[i])) return false;
        f = std::move(out);
        return true;
    }
};

template <typename M>
std::string MemberKey(M member) {
    std::string key(sizeof(M), '\0');
    std::memcpy(key.data(), &member, sizeof(M));
    return key;
}

// ---- the describing side ----

template <typename T>
class TypeInfo {
public:
    explicit TypeInfo(TypeDesc& desc) : d_(desc) {}
    TypeDesc& desc() { return d_; }

    template <typename F, typename C>
    requires std::is_base_of_v<C, T> TypeInfo& field(std::string name, F C::*member) {
        d_.fields.push_back(
            FieldDesc{std::move(name), FieldTraits<F>::Type(),
                      [member](const Object* o) {
                          return FieldTraits<F>::ToValue(static_cast<const T*>(o)->*member);
                      },
                      [member](Object* o, const Value& v) {
                          return FieldTraits<F>::FromValue(static_cast<T*>(o)->*member, v);
                      }});
        return *this;
    }

    // A field read and written through accessors, so a write from content, a copy or a
    // scenario runs the same clamping and events as a write from code. Without a setter the
    // field is read-only: tools see it, content and copies cannot write it.
    template <typename R, typename A = const std::decay_t<R>&>
    TypeInfo& property(std::string name, R (T::*get)() const, void (T::*set)(A) = nullptr) {
        using F = std::decay_t<R>;
        d_.fields.push_back(FieldDesc{std::move(name), FieldTraits<F>::Type(),
                                      [get](const Object* o) {
                                          return FieldTraits<F>::ToValue(
                                              (static_cast<const T*>(o)->*get)());
                                      },
                                      [set](Object* o, const Value& v) {
                                          F x{};
                                          if (!set || !FieldTraits<F>::FromValue(x, v))
                                              return false;
                                          (static_cast<T*>(o)->*set)(x);
                                          return true;
                                      },
                                      set == nullptr});
        return *this;
    }

    template <typename R>
    TypeInfo& op(std::string name, R (T::*fn)()) {
        return addOp(std::move(name), Kind::None, MemberKey(fn),
                     [fn](Object* o, const Value&) { (static_cast<T*>(o)->*fn)(); });
    }
    template <typename R>
    TypeInfo& op(std::string name, R (T::*fn)(int)) {
        return addOp(std::move(name), Kind::Int, MemberKey(fn), [fn](Object* o, const Value& v) {
            int i = 0;
            v.ToInt(i);
            (static_cast<T*>(o)->*fn)(i);
        });
    }
    template <typename R>
    TypeInfo& op(std::string name, R (T::*fn)(float)) {
        return addOp(std::move(name), Kind::Float, MemberKey(fn), [fn](Object* o, const Value& v) {
            float f = 0;
            v.ToFloat(f);
            (static_cast<T*>(o)->*fn)(f);
        });
    }
    template <typename R>
    TypeInfo& op(std::string name, R (T::*fn)(bool)) {
        return addOp(std::move(name), Kind::Bool, MemberKey(fn), [fn](Object* o, const Value& v) {
            auto b = v.as<bool>();
            (static_cast<T*>(o)->*fn)(b && *b);
        });
    }
    template <typename R, typename S>
    requires std::is_convertible_v<std::string, S> TypeInfo& op(std::string name, R (T::*fn)(S)) {
        return addOp(std::move(name), Kind::String, MemberKey(fn), [fn](Object* o, const Value& v) {
            auto s = v.as<std::string>();
            (static_cast<T*>(o)->*fn)(s ? *s : std::string());
        });
    }

    template <typename F>
    TypeInfo& stat(std::string name, F* variable) {
        F initial = *variable;
        d_.stats.push_back(
            StatDesc{std::move(name), FieldTraits<F>::Type(),
                     [variable] { return FieldTraits<F>::ToValue(*variable); },
                     [variable](const Value& v) { return FieldTraits<F>::FromValue(*variable, v); },
                     [variable, initial] { *variable = initial; }});
        return *this;
    }

    // Fields, operations and statics of a described base class are found through this type.
    template <typename B>
    TypeInfo& base() {
        static_assert(std::is_base_of_v<B, T>);
        d_.base = &TypeOf<B>();
        return *this;
    }

private:
    TypeInfo& addOp(std::string name, Kind arg, std::string key,
                    std::function<void(Object*, const Value&)> call) {
        d_.ops.push_back(OpDesc{std::move(name), arg, std::move(call), std::move(key)});
        return *this;
    }
    TypeDesc& d_;
};

// Types name themselves with a static `TypeName` when the C++ name is not the wanted one;
// otherwise the registry uses the name given at registration.
template <typename T>
const TypeDesc& TypeOf() {
    static TypeDesc* desc = [] {
        if (auto existing = TypeRegistry::Get().Find(std::type_index(typeid(T))))
            return const_cast<TypeDesc*>(existing);
        TypeDesc& d = TypeRegistry::Get().Add(typeid(T), std::string(T::TypeName));
        d.isComponent = std::is_base_of_v<Component, T>;
        d.isBehaviour = std::is_base_of_v<Behaviour, T>;
        d.isInstance = [](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; };
        if constexpr (std::is_base_of_v<Component, T> && !std::is_abstract_v<T> &&
                      std::is_default_constructible_v<T>)
            d.create = [] { return std::unique_ptr<Component>(new T()); };
        if constexpr (std::is_base_of_v<Component, T>) {
            using Hook = void (Component::*)();
            d.hooks = (std::is_same_v<decltype(&T::FixedUpdate), Hook> ? 0u : HookFixed) |
                      (std::is_same_v<decltype(&T::Update), Hook> ? 0u : HookUpdate) |
                      (std::is_same_v<decltype(&T::LateUpdate), Hook> ? 0u : HookLate);
        }
        TypeInfo<T> info(d);
        T::Describe(info);
        return &d;
    }();
    return *desc;
}

// Reads or writes a described field by name on a live object; false when the object has no
// such field or the value does not fit. Lets one subsystem use a field of another's component
// without including its headers.
template <typename F>
bool ReadField(const Object* object, std::string_view field, F& out) {
    if (!object) return false;
    const FieldDesc* f = TypeOfObject(object).FindField(field);
    return f && FieldTraits<F>::FromValue(out, f->get(object));
}

template <typename F>
bool WriteField(Object* object, std::string_view field, const F& value) {
    if (!object) return false;
    const FieldDesc* f = TypeOfObject(object).FindField(field);
    return f && f->set(object, FieldTraits<F>::ToValue(value));
}

}  // namespace engine

// Inside a described class: names the type and declares its description.
#define ENGINE_TYPE(T)                          \
public:                                         \
    using DescribedType = T;                    \
    static constexpr const char* TypeName = #T; \
    static void Describe(engine::TypeInfo<T>& info)
