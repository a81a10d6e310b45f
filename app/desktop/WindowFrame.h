#pragma once
// What the desktop draws in one frame, the same for the window, the pictures and the
// benchmarks: the world, the UI over it, the on-screen controls while the player is in
// control, the ads on screen, and the frame-time counter when it is shown.
#include "engine/core/Engine.h"
#include "engine/render/gl/Renderer.h"

namespace app::desktop {

class TouchControls;
class FrameStats;
class AdsOverlay;

struct Overlay {
    engine::gl::UiHighlight highlight;
    TouchControls* touch = nullptr;
    const FrameStats* stats = nullptr;
    const AdsOverlay* ads = nullptr;  // the ads on screen, over everything but the counter
};

// Into the framebuffer bound now, of `size` pixels.
void DrawFrame(engine::gl::Renderer& r, engine::Engine& e, engine::Vector2 size, const Overlay& o);

}  // namespace app::desktop
