#pragma once

namespace engine {
// Makes the animation types (controllers and clip players) known by name.
void RegisterAnimTypes();
}  // namespace engine
