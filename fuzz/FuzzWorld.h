#pragma once
// The little world the fuzz targets run their inputs in: a scratch folder of the process's
// own, and a fresh engine per input with the game's types, content and templates, so that one
// input's objects never meet the next one's.
#include <filesystem>
#include <string_view>

#include "engine/core/Scene.h"

namespace fuzz {

// $TMPDIR/outpost-fuzz-PID, made on first use.
const std::filesystem::path& Scratch();
void WriteBytes(const std::filesystem::path& file, std::string_view bytes);
// No log on the terminal, and none kept from the input before.
void Quiet();
// Builds a level scene with `build` in a new engine that knows the game's content, runs a few
// frames of it (physics, navigation, the components' first updates) and ends the run.
void RunLevel(const engine::SceneBuilder& build);

}  // namespace fuzz
