#pragma once
// How a scenario names the objects of the running world: by path of names from a root of the
// active scene or of the DontDestroyOnLoad scene, inactive objects included, so a scenario can
// check that a hidden panel is hidden.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"

namespace app::scenario {

// The first object at `path` ("Canvas/PausePanel/Resume"), or null.
engine::GameObject* FindPath(std::string_view path);
std::string PathOf(const engine::GameObject* object);
// Every object of the two scenes, parents before children, in the order of the scene.
void ForEachObject(const std::function<void(engine::GameObject*)>& visit);

// A value in the form a scenario writes it: strings quoted, decimals with a point, objects by
// path, long lists shortened.
std::string Format(const engine::Value& value);

}  // namespace app::scenario
