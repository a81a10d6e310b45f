#pragma once

namespace engine {
// Makes the render data types (materials, renderers, lights, particles) known by name.
void RegisterRenderTypes();
}  // namespace engine
