#pragma once
// The frame-time counter behind F3: the mean and worst frame of the last two seconds or so,
// and what the renderer drew.
#include <array>

#include "engine/render/gl/Renderer.h"

namespace app::desktop {

class FrameStats {
public:
    void Add(double seconds);
    double MeanMs() const;
    double WorstMs() const;
    void Draw(engine::gl::UiPainter& painter, engine::Vector2 screen,
              const engine::gl::RenderStats& render) const;

    bool shown = false;

private:
    std::array<double, 120> frames_{};
    size_t count_ = 0, next_ = 0;
};

}  // namespace app::desktop
