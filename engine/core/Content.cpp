/*
 * Builds scenes and templates from JSON files and collects the problems met on the way.
 * RegisterBuild comes first: it sets the template folder and registers a loading function for each
 * usable entry of build.json, which later calls LoadInto. Templates are parsed and built on first
 * use and kept in the shared Library. Both kinds of build open a BuildScope and a TargetScope,
 * make the objects, then resolve references.
 */
#include "engine/core/Content.h"

#include <fmt/format.h>

#include "engine/core/ContentLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine::content {

namespace {

// Runs `load`; an exception escaping it becomes one logged problem, as the loader never throws.
template <typename F>
bool Guarded(const std::filesystem::path& file, Errors& errors, F&& load) {
    // By the time a handler runs, the scopes opened inside `load` have unwound, so the earlier
    // build target is back in place.
    try {
        return load();
    } catch (const std::exception& e) {
        errors.Add(file, 0, fmt::format("loading stopped: {}", e.what()));
    } catch (...) {
        errors.Add(file, 0, "loading stopped by an unknown exception");
    }
    return false;
}

// Subfolders are refused as well: "enemies/boss" and ".boss" are no names, while "boss.v2" is.
bool ValidTemplateName(std::string_view name) {
    // A name is a file name in the templates folder, never a way out of it.
    return !name.empty() && name.front() != '.' && name.find_first_of("/\\") == name.npos;
}

// Reads one entry of build.json and registers its scene.
void RegisterScene(const Node& entry, const std::filesystem::path& contentDir, const Document& list,
                   Errors& errors) {
    const Node* name = entry.Find("name");
    const Node* index = entry.Find("index");
    const Node* file = entry.Find("file");
    if (!name || !name->Is(Node::Type::String) || !index || !index->Is(Node::Type::Int) || !file ||
        !file->Is(Node::Type::String)) {
        errors.Add(list.file, entry.line,
                   "a scene needs \"name\" (a string), \"index\" (a whole number) and \"file\" "
                   "(a path from the content folder)");
        return;
    }
    std::filesystem::path path = contentDir / file->text;
    std::error_code ec;
    // A missing file is reported but the scene is registered all the same, so RegisterBuild
    // returns false though the name and index are taken.
    if (!std::filesystem::is_regular_file(path, ec))
        errors.Add(list.file, file->line,
                   fmt::format("scene '{}': no file {}", name->text, path.string()));
    // Runs long after this function has returned, so it holds its own copy of the path and its own
    // error list.
    SceneManager::Register(name->text, int(index->integer), [path](Scene& scene) {
        Errors sceneErrors;
        return LoadInto(path, scene, sceneErrors);
    });
}

}  // namespace

Library& Lib() {
    static Library library;
    return library;
}

// Builds nest, as when a scene being loaded needs a template. The old target is saved before it is
// overwritten, and the library's and the engine's targets change together.
TargetScope::TargetScope(Engine& engine, Scene* target) : engine_(engine), saved_(Lib().target) {
    Lib().target = target;
    engine_.SetBuildTarget(target);
}

TargetScope::~TargetScope() {
    Lib().target = saved_;
    engine_.SetBuildTarget(saved_);
}

// Failures are remembered too: a missing or unreadable template gets an entry without a document,
// so its file is not tried again until RegisterBuild clears the list.
TemplateEntry& FindTemplate(std::string_view name, Errors& errors) {
    Library& lib = Lib();
    auto it = lib.templates.find(name);
    if (it != lib.templates.end()) return it->second;
    TemplateEntry& entry = lib.templates[std::string(name)];
    std::filesystem::path file = lib.templateDir / (std::string(name) + ".json");
    std::error_code ec;
    // The name is checked before the disk is touched. `missing` stays false for a file that exists
    // but does not parse, which lets Template tell the two cases apart.
    entry.missing = lib.templateDir.empty() || !ValidTemplateName(name) ||
                    !std::filesystem::is_regular_file(file, ec);
    if (!entry.missing) entry.doc = ParseFile(file, errors);
    return entry;
}

// Returns null when there is no document, no engine, or the template is still being made. A root
// that no longer exists is built again from the parsed document.
GameObject* TemplateRoot(std::string_view name, Errors& errors) {
    TemplateEntry& entry = FindTemplate(name, errors);
    if (!entry.doc || !Engine::HasCurrent()) return nullptr;
    if (GameObject* built = entry.root.get()) return built;
    // Asked for while its own objects are being made (by a generator): it has no root yet.
    if (entry.expanding) return nullptr;
    Engine& engine = Engine::Current();
    Engine::BuildScope scope(engine);
    // Templates go into the engine's asset scene, even when a scene load asked for them.
    TargetScope target(engine, &engine.assets());
    Loader loader(errors, nullptr);
    GameObject* root = nullptr;
    {
        ExpandingScope expanding(entry);
        root = loader.BuildTemplate(*entry.doc);
    }
    // Known before its references resolve, so a template may refer to itself.
    entry.root = root;
    loader.Resolve();
    return root;
}

// True means the file was read and built; single problems inside it show only in `errors`.
bool LoadInto(const std::filesystem::path& file, Scene& scene, Errors& errors) {
    return Guarded(file, errors, [&] {
        auto doc = ParseFile(file, errors);
        if (!doc) return false;
        if (!Engine::HasCurrent()) {
            errors.Add(file, 0, "no engine to build the scene in");
            return false;
        }
        Engine& engine = Engine::Current();
        Engine::BuildScope scope(engine);
        TargetScope target(engine, &scene);
        Loader loader(errors, &scene);
        loader.BuildScene(*doc);
        // Comes after the whole scene is built, so a reference may point to an object further down
        // the file.
        loader.Resolve();
        return true;
    });
}

bool RegisterBuild(const std::filesystem::path& contentDir) {
    Library& lib = Lib();
    lib.templateDir = contentDir / "templates";
    // Forgets parsed documents and built roots, so templates are read afresh from the new folder.
    // Generators stay registered.
    lib.templates.clear();
    Errors errors;
    std::filesystem::path listFile = contentDir / "build.json";
    bool read = Guarded(listFile, errors, [&] {
        if (!Engine::HasCurrent()) {
            errors.Add(listFile, 0, "no engine to register the scenes with");
            return false;
        }
        auto list = ParseFile(listFile, errors);
        if (!list) return false;
        const Node* scenes = list->root.Find("scenes");
        if (!scenes || !scenes->Is(Node::Type::Array)) {
            errors.Add(listFile, list->root.line, "expected {\"scenes\": [...]}");
            return false;
        }
        // A bad entry adds an error and the loop goes on, so the good scenes are registered even
        // when the result is false.
        for (const Node& entry : scenes->items) RegisterScene(entry, contentDir, *list, errors);
        return true;
    });
    return read && errors.count() == 0;
}

// Returns the number of problems, so 0 means none were found.
int LoadSceneFile(const std::filesystem::path& file, Scene& scene) {
    Errors errors;
    LoadInto(file, scene, errors);
    return errors.count();
}

GameObject* Template(std::string_view name) {
    Errors errors;
    GameObject* root = nullptr;
    std::filesystem::path file = Lib().templateDir / (std::string(name) + ".json");
    Guarded(file, errors, [&] {
        root = TemplateRoot(name, errors);
        // This second lookup finds the entry already made, so it reads no file and only chooses
        // the message.
        if (!root && FindTemplate(name, errors).missing)
            Log("Template '{}' not found in {}", name, Lib().templateDir.string());
        else if (!root)
            Log("Template '{}' could not be built", name);
        return true;
    });
    return root;
}

void GeneratorCall::Error(const Node& where, std::string_view message) {
    errors_.Add(document_.file, where.line > 0 ? where.line : generator_.line,
                fmt::format("generator '{}': {}", generator_.text, message));
}

// A second generator of the same name replaces the first.
void RegisterGenerator(std::string name, Generator generator) {
    Lib().generators[std::move(name)] = std::move(generator);
}

}  // namespace engine::content
