#pragma once
// Game time as game code reads it. The engine writes these once per frame; game code may
// write `timeScale` (0 stops game time; real-time waits keep running) and `fixedDeltaTime`.
namespace engine {

struct Time {
    static inline float time = 0;               // scaled seconds since the run started
    static inline float deltaTime = 0;          // scaled; fixedDeltaTime inside FixedUpdate
    static inline float unscaledTime = 0;
    static inline float unscaledDeltaTime = 0;
    static inline float smoothDeltaTime = 0;
    static inline float fixedDeltaTime = 0.02f;
    static inline float fixedTime = 0;
    static inline float timeScale = 1;
    static inline float maximumDeltaTime = 1.0f / 3.0f;  // cap on one frame's scaled step
    static inline float realtimeSinceStartup = 0;
    static inline float timeSinceLevelLoad = 0;
    static inline int frameCount = 0;
    static inline bool inFixedTimeStep = false;

    static void Reset() {
        time = deltaTime = unscaledTime = unscaledDeltaTime = smoothDeltaTime = 0;
        fixedDeltaTime = 0.02f;
        fixedTime = 0;
        timeScale = 1;
        maximumDeltaTime = 1.0f / 3.0f;
        realtimeSinceStartup = timeSinceLevelLoad = 0;
        frameCount = 0;
        inFixedTimeStep = false;
    }
};

}  // namespace engine
