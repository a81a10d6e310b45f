#pragma once
// Inside the content loader (Content.h is the way in): the state loads share (templates,
// generators, the build target) and the two-pass builder of one file's objects.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Content.h"

namespace engine {
class Engine;
}

namespace engine::content {

struct TemplateEntry {
    std::unique_ptr<Document> doc;  // null when the file is missing or broken
    bool missing = false;
    bool expanding = false;  // its objects are being made: meeting it again would never end
    Ref<GameObject> root;    // its copy in the engine's template scene, once built
};

struct Library {
    std::filesystem::path templateDir;
    std::map<std::string, TemplateEntry, std::less<>> templates;
    std::map<std::string, Generator, std::less<>> generators;
    // Where objects made now belong. The engine's build target can be set but not read, so a
    // build nested in another (a template wanted in the middle of a scene) restores it here.
    Scene* target = nullptr;
};
Library& Lib();

class TargetScope {
public:
    TargetScope(Engine& engine, Scene* target);
    ~TargetScope();
    TargetScope(const TargetScope&) = delete;
    TargetScope& operator=(const TargetScope&) = delete;

private:
    Engine& engine_;
    Scene* saved_;
};

struct ExpandingScope {
    TemplateEntry& entry;
    explicit ExpandingScope(TemplateEntry& e) : entry(e) { entry.expanding = true; }
    ~ExpandingScope() { entry.expanding = false; }
};

// Reads a template's file on first use; `missing` tells an unknown name from a broken file.
TemplateEntry& FindTemplate(std::string_view name, Errors& errors);
// The template's copy in the template scene, built on first use; null when there is none.
GameObject* TemplateRoot(std::string_view name, Errors& errors);
// Builds a scene file into `scene`; false when the file could not be read at all.
bool LoadInto(const std::filesystem::path& file, Scene& scene, Errors& errors);

// How object paths read in the file being built: from the scene's roots, or, in a template,
// from the template's root ("" and "." being the root itself).
struct Where {
    const Document* doc = nullptr;
    bool inTemplate = false;
    GameObject* root = nullptr;  // the template's root, once made
};

// What is wrong with a value, and the line of the part that is wrong.
struct Problem {
    int line = 0;
    std::string why;
};

// Pass one makes the objects and their components and sets every value that needs no other
// object; references and bindings wait for pass two, when the whole tree exists, so they may
// point forward.
class Loader {
public:
    Loader(Errors& errors, Scene* scene) : errors_(errors), scene_(scene) {}
    void BuildScene(const Document& doc);
    GameObject* BuildTemplate(const Document& doc);
    void Resolve();

private:
    struct Deferred {
        Component* target;
        const TypeDesc* type;
        const FieldDesc* field;
        const Node* value;
        Where where;
    };

    GameObject* BuildObject(const Node& n, Transform* parent, Where where);
    GameObject* Expand(const Node& templateName, const Node* name, Transform* parent,
                       const Where& where);
    void ApplyKeys(const Node& n, GameObject& go, const Where& where);
    // True for an array; anything else is reported as the object's key it stands for.
    bool ExpectList(const Node& list, const GameObject& go, const Where& where);
    void BuildChildren(const Node& list, GameObject& go, const Where& where);
    void AddComponents(const Node& list, GameObject& go, const Where& where);
    void AddComponent(const Node& entry, GameObject& go, size_t existing, const Where& where);
    void SetFields(const Node& entry, Component& c, const TypeDesc& type, const Where& where);
    void SetField(const Deferred& d);
    void RunGenerator(const Node& name, const Node* params, GameObject& go, const Where& where);

    bool Read(const Node& n, const FieldType& type, const Where& where, Value& out, Problem& p);
    bool ReadList(const Node& n, const FieldType& type, const Where& where, Value& out, Problem& p);
    bool ReadRef(const Node& n, const TypeDesc& want, const Where& where, Value& out,
                 std::string& why);
    bool ReadBinding(const Node& n, const Where& where, Value& out, Problem& p);
    GameObject* FindPath(std::string_view path, const Where& where);
    GameObject* SceneRoot(std::string_view name);
    void Error(const Where& where, int line, std::string_view message);

    Errors& errors_;
    Scene* scene_;
    std::vector<Deferred> deferred_;
    std::map<std::string, GameObject*, std::less<>> sceneRoots_;
    bool rootsKnown_ = false;
};

}  // namespace engine::content
