#pragma once
// `dump`: the state of the run as one JSON object, for a person reading a failing scenario and
// for tools: the scene, the clock, the whole store, every registered static, the active objects
// by path, and the text of every label by path.
#include <nlohmann/json.hpp>

#include "engine/store/Store.h"

namespace app::scenario {

nlohmann::json Dump(const engine::Store& store);

}  // namespace app::scenario
