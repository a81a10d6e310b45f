/*
 * Frame times go into a fixed ring that overwrites its oldest entry, and the panel's figures are
 * worked out from the ring afresh at each draw.
 */
#include "app/desktop/FrameStats.h"

#include <fmt/format.h>

#include <algorithm>

namespace app::desktop {

void FrameStats::Add(double seconds) {
    frames_[next_] = seconds;
    next_ = (next_ + 1) % frames_.size();
    // Until the ring has filled, only the first count_ slots hold real times; the mean and the
    // worst read just those, so the unused zeros don't pull the mean down.
    count_ = std::min(count_ + 1, frames_.size());
}

double FrameStats::MeanMs() const {
    if (count_ == 0) return 0;
    double sum = 0;
    for (size_t i = 0; i < count_; ++i) sum += frames_[i];
    return sum / double(count_) * 1000.0;
}

double FrameStats::WorstMs() const {
    return count_ ? *std::max_element(frames_.begin(), frames_.begin() + long(count_)) * 1000.0 : 0;
}

void FrameStats::Draw(engine::gl::UiPainter& p, engine::Vector2 screen,
                      const engine::gl::RenderStats& render) const {
    const double mean = MeanMs();
    // Adding 500 before dividing rounds to the nearest thousand: 1499 shows as 1k, 1500 as 2k.
    std::string text = fmt::format(
        "{:.1f} ms  {:.0f} fps  worst {:.1f} ms\n{} drawn  {} culled\n{}k triangles  "
        "{}k in shadow",
        mean, mean > 0 ? 1000.0 / mean : 0.0, WorstMs(), render.drawn, render.culled,
        (render.triangles + 500) / 1000, (render.shadowTriangles + 500) / 1000);
    // Grows with screens taller than 720 but never shrinks: 1080 gives 1.5, 600 stays at 1.
    const float scale = std::max(1.0f, screen.y / 720.0f);
    // Below the mission title, clear of the HUD labels along the top edge.
    engine::Rect panel{8 * scale, screen.y - 140 * scale, 300 * scale, 70 * scale};
    p.Box(panel, {0, 0, 0, 0.6f}, 6 * scale);
    engine::Rect inner{panel.x + 8 * scale, panel.y, panel.width - 16 * scale, panel.height};
    engine::TextStyle style{{0.75f, 1.0f, 0.75f, 1}, 15, false, false};
    p.Glyphs(engine::gl::LayoutText({engine::TextRun{text, style}},
                                    {inner, engine::TextAnchor::MiddleLeft, scale}, p.fonts()));
}

}  // namespace app::desktop
