// The game and real clocks as the frame loop advanced them; game time is scaled by `timeScale`.
#pragma once

#include <cstdint>

namespace Quenbrook::Platform {

class Time {
  public:
    static inline double time = 0;               // game seconds since start
    static inline double deltaTime = 0;          // game seconds of the last frame
    static inline double unscaledTime = 0;       // real seconds since start, as of this frame
    static inline double unscaledDeltaTime = 0;  // real seconds of the last frame
    static inline double realtimeSinceStartup = 0;
    static inline double timeScale = 1;  // 0 pauses game time; real time goes on
    static inline int64_t frameCount = 0;

    // Called once per frame by the frame loop with the real time that passed since the last frame.
    static void Advance(double realDeltaSeconds) {
        unscaledDeltaTime = realDeltaSeconds;
        unscaledTime += realDeltaSeconds;
        realtimeSinceStartup = unscaledTime;
        deltaTime = realDeltaSeconds * timeScale;
        time += deltaTime;
        ++frameCount;
    }

    static void Reset() {
        time = deltaTime = unscaledTime = unscaledDeltaTime = realtimeSinceStartup = 0;
        timeScale = 1;
        frameCount = 0;
    }
};

}  // namespace Quenbrook::Platform
