#pragma once
// The content loader. Scenes and templates are JSON files (comments allowed) under a content
// folder that designers edit without a compiler; content/README.md is their format. Objects
// are built through the reflected type descriptions, so a new component type needs no loader
// code. A problem in a file is logged as `FILE:LINE: message` and the load goes on without it.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/ContentParse.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine::content {

// Reads contentDir/build.json and registers each scene it lists with the scene manager; the
// scene's file is read each time the scene is built. Templates are then looked up in
// contentDir/templates (those read from an earlier folder are forgotten). False, after logging,
// when the list can't be read or an entry is bad.
bool RegisterBuild(const std::filesystem::path& contentDir);

// Builds the objects of a scene file into `scene` (normally from inside the scene's builder,
// which wakes them once it returns). Returns the number of problems logged; 0 is a clean load.
int LoadSceneFile(const std::filesystem::path& file, Scene& scene);

// The root of a template, built on first use into the engine's template scene, where it never
// wakes: it is only there to be copied with Instantiate. Null, after logging, when unknown.
GameObject* Template(std::string_view name);

// What a generator is handed: the object that names it (what it builds goes under it) and
// that object's "params".
class GeneratorCall {
public:
    GeneratorCall(GameObject& on, const Node& given, const Node& generator,
                  const Document& document, Errors& errors)
        : object(on), params(given), generator_(generator), document_(document), errors_(errors) {}

    GameObject& object;
    const Node& params;  // a Null node when the object has none

    // Logs `FILE:LINE: generator 'Name': message` at the line of `where`, a node of the params
    // (or the "generator" line when it has none), and counts it as a problem of the load.
    void Error(const Node& where, std::string_view message);

private:
    const Node& generator_;
    const Document& document_;
    Errors& errors_;
};
using Generator = std::function<void(GeneratorCall&)>;

// Makes `"generator": name` in content build objects with `generator` (replacing one of that
// name). A generator that throws is logged as a problem of the load.
void RegisterGenerator(std::string name, Generator generator);

}  // namespace engine::content
