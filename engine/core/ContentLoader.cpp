/*
 * Turns parsed content documents into game objects in two passes. The first walks the nodes depth
 * first, making each object, then applying its plain keys, components, children and generator;
 * fields that refer to other objects are queued in `deferred_`. Resolve is the second pass and has
 * to come after the building, when the paths in those fields can be found. A Where travels along
 * with every call: it names the document for error messages and the template root that relative
 * paths start from. A problem is logged and the walk goes on with the next key, entry or object.
 */
#include "engine/core/ContentLoader.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/Assets.h"
#include "engine/core/Binding.h"
#include "engine/core/Engine.h"

namespace engine::content {

namespace {

using Type = Node::Type;

// Written out by hand for messages; the assert below stops the build if kWorldExtent changes and
// this text is forgotten.
constexpr std::string_view kWorldRange = "-100000 to 100000";
static_assert(kWorldExtent == 100000);

// The limits themselves count as inside: 100000 passes, 100000.5 does not. A NaN compares false
// and so is refused too.
bool InsideWorld(const Vector3& v) {
    return std::abs(v.x) <= kWorldExtent && std::abs(v.y) <= kWorldExtent &&
           std::abs(v.z) <= kWorldExtent;
}

// A value as a message quotes it: a vector by its numbers rather than its length.
std::string Shown(const Node& n, const Value& v) {
    if (const Vector3* x = v.as<Vector3>()) return fmt::format("[{}, {}, {}]", x->x, x->y, x->z);
    return n.Describe();
}

// The keys of an object that are not its components' business.
struct Property {
    std::string_view key;
    Kind kind;
    // Called only after ReadPlain has succeeded for `kind`, which is why the functions below
    // dereference `as<T>()` unchecked. The T in each must match its `kind`.
    bool (*apply)(GameObject&, const Value&);  // false: out of `range`
    std::string_view range;
};

// Applied in the order the file gives them, not in the order of this table. A new property needs
// only a row here; ApplyKeys finds it by its key.
const Property kProperties[] = {
    {"name", Kind::String,
     [](GameObject& g, const Value& v) { return g.name = *v.as<std::string>(), true; }, ""},
    {"tag", Kind::String,
     [](GameObject& g, const Value& v) { return g.tag = *v.as<std::string>(), true; }, ""},
    {"layer", Kind::Int,
     [](GameObject& g, const Value& v) {
         int layer = *v.as<int>();
         // Layers index 32-bit masks.
         if (layer < 0 || layer > 31) return false;
         return g.SetLayer(layer), true;
     },
     "0 to 31"},
    {"active", Kind::Bool,
     [](GameObject& g, const Value& v) { return g.SetActive(*v.as<bool>()), true; }, ""},
    {"position", Kind::Vec3,
     [](GameObject& g, const Value& v) {
         // Tested before the set, so a refused position leaves the object where it was, for
         // instance where its template put it.
         if (!InsideWorld(*v.as<Vector3>())) return false;
         return g.transform()->SetLocalPosition(*v.as<Vector3>()), true;
     },
     kWorldRange},
    {"rotation", Kind::Quat,
     [](GameObject& g, const Value& v) {
         return g.transform()->SetLocalRotation(*v.as<Quaternion>()), true;
     },
     ""},
    {"scale", Kind::Vec3,
     [](GameObject& g, const Value& v) {
         if (!InsideWorld(*v.as<Vector3>())) return false;
         return g.transform()->SetLocalScale(*v.as<Vector3>()), true;
     },
     kWorldRange},
};

// Handled after the properties, in this order wherever they stand in the file.
constexpr std::string_view kStructureKeys[] = {"template", "components", "children", "generator",
                                               "params"};

const Property* FindProperty(std::string_view key) {
    for (const Property& p : kProperties)
        if (p.key == key) return &p;
    return nullptr;
}

// Keeps ApplyKeys from reporting these keys as unknown. A key added to the list also needs its own
// handling there, or it is ignored without a message.
bool IsStructureKey(std::string_view key) {
    for (std::string_view k : kStructureKeys)
        if (k == key) return true;
    return false;
}

// Values that name other objects can only be read once every object exists.
bool NeedsTree(const FieldType& t) {
    // A list waits as a whole when its elements refer to objects; a list of numbers is read at
    // once.
    auto late = [](Kind k) { return k == Kind::Ref || k == Kind::Binding; };
    return late(t.kind) || (t.kind == Kind::List && late(t.elem));
}

// `{"key": value}` and nothing else.
const Node* SingleKey(const Node& n, std::string_view key) {
    // The size test means a reference with a stray second key, such as {"asset": "a", "x": 1}, is
    // turned down rather than half read.
    return n.Is(Type::Object) && n.items.size() == 1 && n.items[0].key == key ? &n.items[0]
                                                                              : nullptr;
}

// An enum field written as one of its value names: its index in the type's list.
bool ReadEnumName(const Node& n, const std::vector<std::string>& names, Value& out,
                  std::string& why) {
    // The position in `names` becomes the value, so the list has to follow the enum's own
    // numbering. With names A, B, C the text "B" gives 1; case must match.
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == n.text) return out = int(i), true;
    why = fmt::format("'{}' is not one of {}", n.text, fmt::join(names, ", "));
    return false;
}

}  // namespace

void Loader::Error(const Where& where, int line, std::string_view message) {
    errors_.Add(where.doc->file, line, message);
}

// Leaves the reference fields queued: the caller runs Resolve afterwards, while `doc` is still
// alive.
void Loader::BuildScene(const Document& doc) {
    Where where{&doc, false, nullptr};
    const Node* objects = doc.root.Find("objects");
    if (!objects || !objects->Is(Type::Array)) {
        Error(where, doc.root.line, "expected {\"objects\": [...]}");
        return;
    }
    // Unknown keys are reported but do not stop the objects from being built.
    for (const Node& m : doc.root.items)
        if (m.key != "objects") Error(where, m.line, fmt::format("unknown key '{}'", m.key));
    for (const Node& n : objects->items) BuildObject(n, nullptr, where);
}

// The Where starts without a root; BuildObject fills in the first object it makes.
GameObject* Loader::BuildTemplate(const Document& doc) {
    return BuildObject(doc.root, nullptr, Where{&doc, true, nullptr});
}

// Goes in the order the fields were met, so if a field was given twice, by a template and then by
// its instance, the instance's value lands last and wins.
void Loader::Resolve() {
    for (size_t i = 0; i < deferred_.size(); ++i) SetField(deferred_[i]);
    deferred_.clear();
}

// `where` is taken by value: the root set below reaches this object's own keys and children but
// not the caller's Where.
GameObject* Loader::BuildObject(const Node& n, Transform* parent, Where where) {
    if (!n.Is(Type::Object)) {
        Error(where, n.line,
              fmt::format("expected an object {{\"name\": ...}}, got {}", n.Describe()));
        return nullptr;
    }
    const Node* name = n.Find("name");
    const Node* templateName = n.Find("template");
    GameObject* go = templateName ? Expand(*templateName, name, parent, where) : nullptr;
    // A template that can't be used still leaves a plain object, so its other keys, its children
    // and the paths through it keep working. An unknown template "crate" with no name gives an
    // object called "crate".
    if (!go) {
        if (!name && !templateName) Error(where, n.line, "object without a \"name\"");
        std::string fallback =
            templateName && templateName->Is(Type::String) ? templateName->text : "GameObject";
        go = GameObject::Create(name && name->Is(Type::String) ? name->text : fallback, parent);
    }
    // Only the outermost object of a template becomes the root, since its children arrive with one
    // already set. A nested template starts again with its own, because Expand hands it a fresh
    // Where.
    if (where.inTemplate && !where.root) where.root = go;
    ApplyKeys(n, *go, where);
    return go;
}

// An instance is made from its template's own file, so paths inside it read from the new copy
// and its problems point at the template's lines; the instance's keys then apply on top.
GameObject* Loader::Expand(const Node& templateName, const Node* name, Transform* parent,
                           const Where& where) {
    if (!templateName.Is(Type::String)) {
        Error(where, templateName.line,
              fmt::format("template: expected a template name, got {}", templateName.Describe()));
        return nullptr;
    }
    // Used in messages only. The copy gets its new name when the instance's "name" key is applied,
    // after this returns.
    const std::string& label = name && name->Is(Type::String) ? name->text : templateName.text;
    TemplateEntry& entry = FindTemplate(templateName.text, errors_);
    std::string problem;
    if (!entry.doc)
        problem = fmt::format("{} template '{}'", entry.missing ? "unknown" : "unreadable",
                              templateName.text);
    else if (entry.expanding)
        problem = fmt::format("template '{}' contains itself", templateName.text);
    if (!problem.empty()) {
        Error(where, templateName.line, fmt::format("object '{}': {}", label, problem));
        return nullptr;
    }
    // Marks the template as in progress while its body is built. If A contains B and B contains A,
    // the inner A meets the `expanding` test above and is logged, where it would otherwise recurse
    // without end.
    ExpandingScope expanding(entry);
    return BuildObject(entry.doc->root, parent, Where{entry.doc.get(), true, nullptr});
}

// Runs twice for a template instance: first with the template's own node, inside Expand, then with
// the instance's node, whose values overwrite those.
void Loader::ApplyKeys(const Node& n, GameObject& go, const Where& where) {
    for (const Node& m : n.items) {
        const Property* p = FindProperty(m.key);
        if (!p) {
            if (!IsStructureKey(m.key))
                Error(where, m.line, fmt::format("object '{}': unknown key '{}'", go.name, m.key));
            continue;
        }
        Value v;
        std::string why;
        if (!ReadPlain(m, p->kind, v, why))
            Error(where, m.line, fmt::format("object '{}': {}: {}", go.name, m.key, why));
        else if (!p->apply(go, v))
            Error(where, m.line,
                  fmt::format("object '{}': {}: {} is not in {}", go.name, m.key, Shown(m, v),
                              p->range));
    }
    // The order matters to generators: by the time one runs, the object has its properties,
    // components and children. Fields that refer to other objects are still waiting for Resolve
    // and hold their earlier values.
    if (const Node* list = n.Find("components")) AddComponents(*list, go, where);
    if (const Node* list = n.Find("children")) BuildChildren(*list, go, where);
    const Node* generator = n.Find("generator");
    const Node* params = n.Find("params");
    if (generator)
        RunGenerator(*generator, params, go, where);
    else if (params)
        Error(where, params->line,
              fmt::format("object '{}': \"params\" without a \"generator\"", go.name));
}

// `list` must be a member of an object node, as its key is what the message names.
bool Loader::ExpectList(const Node& list, const GameObject& go, const Where& where) {
    if (list.Is(Type::Array)) return true;
    Error(where, list.line,
          fmt::format("object '{}': {}: expected a list [...], got {}", go.name, list.key,
                      list.Describe()));
    return false;
}

void Loader::BuildChildren(const Node& list, GameObject& go, const Where& where) {
    if (!ExpectList(list, go, where)) return;
    for (const Node& child : list.items) BuildObject(child, go.transform(), where);
}

void Loader::AddComponents(const Node& list, GameObject& go, const Where& where) {
    if (!ExpectList(list, go, where)) return;
    // An entry for a type the object had before this list (its Transform, a component from
    // its template) sets that component's fields; any other entry adds a component.
    size_t existing = go.components().size();
    for (const Node& entry : list.items) AddComponent(entry, go, existing, where);
}

void Loader::AddComponent(const Node& entry, GameObject& go, size_t existing, const Where& where) {
    const Node* typeName = entry.Find("type");
    if (!typeName || !typeName->Is(Type::String)) {
        Error(where, entry.line,
              fmt::format("object '{}': a component needs \"type\": \"Name\"", go.name));
        return;
    }
    const TypeDesc* type = TypeRegistry::Get().Find(typeName->text);
    if (!type || !type->isComponent) {
        Error(where, typeName->line,
              fmt::format("object '{}': unknown component type '{}'", go.name, typeName->text));
        return;
    }
    Component* c = nullptr;
    // Matches the exact type, not a base class, and takes the first one found. Two entries for a
    // type the object already had both set that same component, the later one winning.
    for (size_t i = 0; i < existing && !c; ++i)
        if (&TypeOfObject(go.components()[i].get()) == type) c = go.components()[i].get();
    // Only adding needs `create`; an entry that sets fields on a component already there passes
    // without it.
    if (!c && !type->create) {
        Error(
            where, typeName->line,
            fmt::format("object '{}': '{}' is not a concrete component type", go.name, type->name));
        return;
    }
    if (!c) c = go.AddComponent(*type);
    if (c) SetFields(entry, *c, *type, where);
}

void Loader::SetFields(const Node& entry, Component& c, const TypeDesc& type, const Where& where) {
    for (const Node& m : entry.items) {
        if (m.key == "type") continue;
        const FieldDesc* field = type.FindField(m.key);
        if (!field) {
            Error(where, m.line, fmt::format("{}.{}: unknown field", type.name, m.key));
            continue;
        }
        // Points into the document and at the component, so both have to outlive the queue, up to
        // the end of Resolve.
        Deferred d{&c, &type, field, &m, where};
        if (NeedsTree(field->type))
            deferred_.push_back(d);
        else
            SetField(d);
    }
}

// Two ways to fail: the text does not read as the field's type, or it reads well and the setter
// refuses it. The first reports the line Read stopped at, which can be deep inside a list; the
// second reports the field's line.
void Loader::SetField(const Deferred& d) {
    Value v;
    Problem p;
    if (!Read(*d.value, d.field->type, d.where, v, p))
        Error(d.where, p.line, fmt::format("{}.{}: {}", d.type->name, d.field->name, p.why));
    else if (!d.field->set(d.target, v))
        Error(
            d.where, d.value->line,
            fmt::format("{}.{}: {} was refused", d.type->name, d.field->name, d.value->Describe()));
}

void Loader::RunGenerator(const Node& name, const Node* params, GameObject& go,
                          const Where& where) {
    auto& generators = Lib().generators;
    if (!name.Is(Type::String)) {
        Error(where, name.line,
              fmt::format("object '{}': generator: expected a name, got {}", go.name,
                          name.Describe()));
        return;
    }
    auto it = generators.find(name.text);
    if (it == generators.end()) {
        Error(where, name.line,
              fmt::format("object '{}': unknown generator '{}'", go.name, name.text));
        return;
    }
    // A copy, so a generator that registers generators does not replace itself mid-call.
    Generator generator = it->second;
    // Static because GeneratorCall keeps a reference to the params, not a copy.
    static const Node kNone;
    GeneratorCall call(go, params ? *params : kNone, name, *where.doc, errors_);
    // Nothing is rolled back: objects the generator made before it threw stay, and the load
    // carries on with the next object.
    try {
        generator(call);
    } catch (const std::exception& e) {
        Error(where, name.line, fmt::format("generator '{}' failed: {}", name.text, e.what()));
    } catch (...) {
        Error(where, name.line, fmt::format("generator '{}' failed", name.text));
    }
}

bool Loader::Read(const Node& n, const FieldType& type, const Where& where, Value& out,
                  Problem& p) {
    // Set on entry at each level, so a bad list item is reported on its own line and not on the
    // line where the list opens.
    p.line = n.line;
    switch (type.kind) {
        case Kind::List:
            return ReadList(n, type, where, out, p);
        case Kind::Ref:
            if (type.refType) return ReadRef(n, type.refType(), where, out, p.why);
            p.why = "the field does not say what it refers to";
            return false;
        case Kind::Binding:
            return ReadBinding(n, where, out, p);
        default:
            // An enum may also be written as a number, which falls through to ReadPlain and is not
            // checked against the names here.
            if (type.enumNames && n.Is(Type::String))
                return ReadEnumName(n, *type.enumNames, out, p.why);
            return ReadPlain(n, type.kind, out, p.why);
    }
}

bool Loader::ReadList(const Node& n, const FieldType& type, const Where& where, Value& out,
                      Problem& p) {
    if (!n.Is(Type::Array)) {
        p.why = fmt::format("expected a list [...], got {}", n.Describe());
        return false;
    }
    // Hands the reference type and enum names down, so items are read by the same rules as a
    // single field of that type.
    FieldType elem{type.elem, Kind::None, type.refType, type.enumNames};
    ValueList list;
    list.reserve(n.items.size());
    for (size_t i = 0; i < n.items.size(); ++i) {
        // One bad item fails the whole list and the field keeps its old value. Items count from 0:
        // a wrong second entry reads "item 1: ...", still with that entry's line.
        if (!Read(n.items[i], elem, where, list.emplace_back(), p)) {
            p.why = fmt::format("item {}: {}", i, p.why);
            return false;
        }
    }
    out = std::move(list);
    return true;
}

bool Loader::ReadRef(const Node& n, const TypeDesc& want, const Where& where, Value& out,
                     std::string& why) {
    // An explicit null is a value, not a mistake: an instance can use it to clear a reference its
    // template set.
    if (n.Is(Type::Null)) {
        out = Value(static_cast<Object*>(nullptr));
        return true;
    }
    Object* found = nullptr;
    std::string what;  // the target as a message names it
    if (n.Is(Type::String)) {
        found = FindPath(n.text, where);
        what = fmt::format("'{}'", n.text);
        if (!found) why = fmt::format("no object at path '{}'", n.text);
    } else if (const Node* t = SingleKey(n, "template"); t && t->Is(Type::String)) {
        found = TemplateRoot(t->text, errors_);
        what = fmt::format("template '{}'", t->text);
        if (!found) why = fmt::format("unknown template '{}'", t->text);
    } else if (const Node* a = SingleKey(n, "asset"); a && a->Is(Type::String)) {
        // Looked up under the wanted type, so an asset of another type with the same name is not
        // found.
        found = Assets::Find(want, a->text);
        if (!found) why = fmt::format("no {} asset named '{}'", want.name, a->text);
    } else {
        why = fmt::format(
            "expected an object path, {{\"template\": name}}, {{\"asset\": name}} or null, got {}",
            n.Describe());
    }
    if (!found) return false;
    // A path or template gives a game object, while the field may want a component on it; this
    // step turns one into the other, or yields null when there is none.
    Object* converted = ConvertRef(found, want);
    if (!converted) {
        why = fmt::format("{} has no {} component", what, want.name);
        return false;
    }
    out = Value(converted);
    return true;
}

// Everything is checked at load, so a misspelt operation or path shows up with its line instead of
// when the button is pressed. The result lists target, call and argument in the order Binding's
// ToValue uses.
bool Loader::ReadBinding(const Node& n, const Where& where, Value& out, Problem& p) {
    if (n.Is(Type::Null)) {
        out = Value(ValueList{Value(static_cast<Object*>(nullptr)), Value(std::string()), Value()});
        return true;
    }
    const Node* object = n.Find("object");
    const Node* call = n.Find("call");
    const Node* arg = n.Find("arg");
    if (!object || !object->Is(Type::String) || !call || !call->Is(Type::String)) {
        p.why = fmt::format(
            "expected {{\"object\": path, \"call\": \"Type.Operation\", \"arg\": value}}, got {}",
            n.Describe());
        return false;
    }
    for (const Node& m : n.items) {
        if (&m != object && &m != call && &m != arg) {
            p.line = m.line;
            p.why = fmt::format("unknown key '{}' in a binding", m.key);
            return false;
        }
    }
    // The line moves to each key before that key is checked, so a message points at the part that
    // is wrong.
    p.line = call->line;
    const TypeDesc* type = nullptr;
    const OpDesc* op = ResolveCall(call->text, &type, &p.why);
    if (!op) return false;
    Value argument;
    // Without "arg" the argument stays none even if the operation takes one; when fired, the
    // binding then passes the event's own value.
    if (arg) {
        p.line = arg->line;
        if (op->arg == Kind::None) {
            p.why = fmt::format("{} takes no argument", call->text);
            return false;
        }
        std::string why;
        if (!ReadPlain(*arg, op->arg, argument, why)) {
            p.why = fmt::format("argument of {}: {}", call->text, why);
            return false;
        }
    }
    p.line = object->line;
    GameObject* target = FindPath(object->text, where);
    if (!target) {
        p.why = fmt::format("no object at path '{}'", object->text);
        return false;
    }
    // Calls on the object itself ("GameObject.SetActive") need no component.
    if (type != &TypeOf<GameObject>() && !target->GetComponent(*type)) {
        p.why = fmt::format("'{}' has no {} component", object->text, type->name);
        return false;
    }
    out = Value(
        ValueList{Value(static_cast<Object*>(target)), Value(call->text), std::move(argument)});
    return true;
}

GameObject* Loader::FindPath(std::string_view path, const Where& where) {
    // In a template, "/A/B" reaches out to the scene the copy is placed in: a panel made as a
    // template can still call the scene's controllers.
    if (where.inTemplate && !(path.size() > 1 && path.front() == '/')) {
        // No fallback to the scene: without a root yet, a relative path finds nothing.
        if (!where.root) return nullptr;
        if (path.empty() || path == ".") return where.root;
        Transform* t = where.root->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    // Outside templates the leading slash is optional: "/A/B" and "A/B" mean the same object.
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    // The first part names a scene root and the rest is searched below it. "Level/Door/Hinge"
    // splits at 5 into "Level" and "Door/Hinge"; with no slash, the whole path is the root's name.
    size_t slash = path.find('/');
    GameObject* root = SceneRoot(path.substr(0, slash));
    if (!root || slash == path.npos) return root;
    Transform* t = root->transform()->Find(path.substr(slash + 1));
    return t ? t->gameObject() : nullptr;
}

GameObject* Loader::SceneRoot(std::string_view name) {
    // Pass two adds no roots, so one look at the scene serves every path.
    if (!rootsKnown_) {
        rootsKnown_ = true;
        // Without a scene the table stays empty and every lookup gives null. Of several roots
        // sharing a name, emplace keeps the first one listed.
        if (scene_)
            for (GameObject* g : scene_->GetRootGameObjects()) sceneRoots_.emplace(g->name, g);
    }
    auto it = sceneRoots_.find(name);
    return it == sceneRoots_.end() ? nullptr : it->second;
}

}  // namespace engine::content
