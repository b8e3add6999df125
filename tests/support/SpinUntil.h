// Steps something until a condition holds, never sleeping: for tests that wait on a server thread.
#pragma once

#include <chrono>
#include <functional>

namespace Quenbrook::Testing {

// Calls `step` until `done()` holds and returns true; false when `guardSeconds` of real time pass first. The
// guard only keeps a broken test from hanging; it measures nothing.
inline bool SpinUntil(const std::function<bool()>& done, const std::function<void()>& step,
                      double guardSeconds = 20) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(guardSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        step();
    }
    return true;
}

}  // namespace Quenbrook::Testing
