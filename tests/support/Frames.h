#pragma once
// How a test moves time: frame by frame, on an engine (at the frame time it asks for, the
// headless 1/60 s unless told) or on a whole program (at the program's own frame time). Every
// fixture steps its world through these.
#include <cmath>

namespace support {

inline constexpr float kFrameTime = 1.0f / 60.0f;

// The frames `seconds` take at `frameTime`, to the nearest.
inline int FramesIn(float seconds, float frameTime = kFrameTime) {
    return int(std::lround(seconds / frameTime));
}

template <class World>
void RunFrames(World& world, int n, float frameTime = kFrameTime) {
    for (int i = 0; i < n; ++i) {
        if constexpr (requires { world.Frame(frameTime); })
            world.Frame(frameTime);
        else
            world.Frame();
    }
}

template <class World>
void RunSeconds(World& world, float seconds, float frameTime = kFrameTime) {
    RunFrames(world, FramesIn(seconds, frameTime), frameTime);
}

}  // namespace support
