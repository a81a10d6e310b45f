#pragma once
// How much the renderer draws, as the player chose it. The renderer reads these every frame,
// so a change shows in the next one.
namespace engine {

struct RenderQuality {
    // 0 no shadows, 1 coarse ones close by, 2 the full shadow map.
    static inline int shadows = 2;
    // 0 low, 1 medium, 2 high: how soon objects drop to their simpler shapes with distance.
    static inline int detail = 2;
};

}  // namespace engine
