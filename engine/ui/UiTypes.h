#pragma once

namespace engine {
// Makes the UI types (rectangles, canvases, labels, images and controls) known by name.
void RegisterUiTypes();
}  // namespace engine
