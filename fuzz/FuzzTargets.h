#pragma once
// What each fuzz target does with one input. They live apart from libFuzzer's entry point, so
// that the inputs kept under tests/fuzz/ (the crashes fuzzing once found) replay in the
// ordinary test run too. Each returns 0; a fault shows as a crash or a sanitizer report.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzz {

using Target = int (*)(const uint8_t* data, size_t size);

// A scene file: parsed, built with the game's types and templates, run for a few frames.
int Content(const uint8_t* data, size_t size);
// A mission map: laid out as a level under one object, run for a few frames.
int MissionMap(const uint8_t* data, size_t size);
// A scenario file: lexed and parsed.
int Scenario(const uint8_t* data, size_t size);
// A label's rich text: cut into runs and stripped.
int RichText(const uint8_t* data, size_t size);
// A store file: opened, read, written and closed.
int Store(const uint8_t* data, size_t size);

// The target by its name (the names above, lower case: content, maps, scenario, richtext,
// store); null for another.
Target Find(std::string_view name);

}  // namespace fuzz
