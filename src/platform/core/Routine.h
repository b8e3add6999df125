// Routines: C++20 coroutines that the frame loop resumes once per frame (or at the end of the frame).
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace Quenbrook::Platform {

using RoutineId = uint64_t;

// The return type of a routine. A routine starts when it is passed to Routines::Start or awaited by
// another routine; awaiting one runs it to its end before the awaiting routine goes on.
class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle self) noexcept {
            auto next = self.promise().continuation;
            return next ? next : std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };

    struct promise_type {
        std::coroutine_handle<> continuation;
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };

    struct Awaiter {
        Handle child;
        bool await_ready() { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) {
            child.promise().continuation = parent;
            return child;
        }
        void await_resume() {
            if (child && child.promise().exception) {
                std::rethrow_exception(child.promise().exception);
            }
        }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    Awaiter operator co_await() && { return Awaiter{handle_}; }

    bool Valid() const { return bool(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

  private:
    explicit Routine(Handle handle) : handle_(handle) {}
    void Reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }

    Handle handle_;
};

// Resumes at the next routine phase of the frame loop.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const;
    void await_resume() const noexcept {}
};

// Resumes after drawing, at the end of the current frame.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const;
    void await_resume() const noexcept {}
};

// Resumes at the first routine phase at which `seconds` of game time (scaled) have passed.
struct WaitForSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const;
    void await_resume() const noexcept {}
};

// Like WaitForSeconds, on the real clock (ignores the time scale).
struct WaitForSecondsRealtime {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const;
    void await_resume() const noexcept {}
};

// Resumes at the first routine phase at which `condition` returns true; true at once does not wait.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(std::coroutine_handle<> handle) const;
    void await_resume() const noexcept {}
};

class Routines {
  public:
    // Runs `routine` at once up to its first wait and returns its id, or 0 when it already ended.
    // `owner` groups routines so that an object can stop all of its own when it is destroyed.
    static RoutineId Start(Routine routine, const void* owner = nullptr);

    // Ends a routine where it waits; a routine may stop itself (it ends when it next suspends or returns).
    static void Stop(RoutineId id);
    static void StopAllOf(const void* owner);
    static void StopAll();

    static bool IsRunning(RoutineId id);
    static size_t Count();

    // When the next waiting routine is due, for a loop that can leave out frames in which nothing happens:
    // `everyFrame` when one waits for the next frame, the end of a frame or a condition (tested each frame);
    // otherwise the earliest wake-up on each clock (Time::time and Time::unscaledTime), infinity for none.
    struct Due {
        bool everyFrame = false;
        double gameTime;
        double realTime;
    };
    static Due NextDue();

    // Resume contract: each waiting routine whose wait is over is resumed once, in start order, and runs
    // until its next wait or its end; an exception that leaves it is logged and ends that routine only.
    static void ResumeFrame();
    static void ResumeEndOfFrame();
};

}  // namespace Quenbrook::Platform
