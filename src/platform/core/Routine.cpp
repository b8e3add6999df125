// The routine scheduler: which routine waits for what, and resuming them in the frame loop's phases.
#include "platform/core/Routine.h"

#include <algorithm>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace Quenbrook::Platform {
namespace {

// Runs coroutines cooperatively in the frame loop. Start creates a task and runs it at once up to
// its first wait; the awaitable then records in the task what it waits for, and ResumeFrame or
// ResumeEndOfFrame later picks the tasks whose wait is over and continues them. The scheduler is
// one shared object without locks, so starting, stopping and resuming belong on one thread. A
// stack of running tasks tells an awaitable which task it belongs to, even when one routine starts
// another.
enum class WaitKind { None, NextFrame, EndOfFrame, GameSeconds, RealSeconds, Condition };

// One started routine. The task owns the coroutine through root, while leaf is only the point to
// resume and may lie in a nested routine.
struct Task {
    Routine::Handle root;
    const void* owner = nullptr;
    std::coroutine_handle<> leaf;  // the innermost routine that waits
    WaitKind wait = WaitKind::None;
    // The frame phase in which the wait began; it keeps a new wait from ending in that same phase.
    uint64_t phaseStamp = 0;
    double wakeTime = 0;
    std::function<bool()> condition;
    bool running = false;
    bool stopRequested = false;
};

struct Scheduler {
    std::map<RoutineId, Task> tasks;  // ordered by id, which is start order
    RoutineId lastId = 0;
    uint64_t framePhases = 0;
    // Pointers stay valid while tasks are added or removed, because map nodes do not move. The
    // innermost running task is last.
    std::vector<Task*> runningStack;
};

Scheduler& TheScheduler() {
    static Scheduler scheduler;
    return scheduler;
}

Task& CurrentTask() {
    Scheduler& s = TheScheduler();
    if (s.runningStack.empty()) {
        throw std::logic_error("a routine waited outside Routines::Start");
    }
    return *s.runningStack.back();
}

// Notes the wait in the task on top of the running stack; the timed and conditional waits then add
// their details to the same task.
void Suspend(std::coroutine_handle<> handle, WaitKind kind) {
    Task& task = CurrentTask();
    task.leaf = handle;
    task.wait = kind;
    task.phaseStamp = TheScheduler().framePhases;
}

void Destroy(Task& task) {
    if (task.root) {
        task.root.destroy();
        task.root = {};
    }
}

// Resumes the task's innermost routine; removes the task when it ended or was stopped meanwhile.
void Resume(RoutineId id) {
    Scheduler& s = TheScheduler();
    auto it = s.tasks.find(id);
    if (it == s.tasks.end()) {
        return;
    }
    // The reference survives the resume below: Stop only marks a running task and leaves the
    // erasing to this function.
    Task& task = it->second;
    task.wait = WaitKind::None;
    task.running = true;
    s.runningStack.push_back(&task);
    task.leaf.resume();
    s.runningStack.pop_back();
    task.running = false;

    // Tested before the stop request, so an exception is logged even if the routine was also told
    // to stop.
    if (task.root.done()) {
        if (auto error = task.root.promise().exception) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                Log::Write(LogType::Exception, e.what());
            } catch (...) {
                Log::Write(LogType::Exception, "unknown exception in a routine");
            }
        }
        Destroy(task);
        s.tasks.erase(id);
    } else if (task.stopRequested) {
        Destroy(task);
        s.tasks.erase(id);
    }
}

template <class Ready>
void ResumeWhere(Ready ready) {
    Scheduler& s = TheScheduler();
    // Ids are gathered first, since a resumed routine may start or stop others and so change the
    // map. Tasks started during the pass are not in the list.
    std::vector<RoutineId> due;
    for (auto& [id, task] : s.tasks) {
        if (!task.running && !task.stopRequested && ready(task)) {
            due.push_back(id);
        }
    }
    for (RoutineId id : due) {
        auto it = s.tasks.find(id);
        // A routine resumed earlier in this phase may have stopped this one, or made it wait anew.
        if (it != s.tasks.end() && !it->second.stopRequested && ready(it->second)) {
            Resume(id);
        }
    }
}

}  // namespace

void NextFrame::await_suspend(std::coroutine_handle<> handle) const {
    Suspend(handle, WaitKind::NextFrame);
}

void EndOfFrame::await_suspend(std::coroutine_handle<> handle) const {
    Suspend(handle, WaitKind::EndOfFrame);
}

void WaitForSeconds::await_suspend(std::coroutine_handle<> handle) const {
    Suspend(handle, WaitKind::GameSeconds);
    // Stored as an absolute time: a wait of 2 seconds begun at 10 ends at 12. Game time is used
    // here, unscaled time in the realtime variant.
    CurrentTask().wakeTime = Time::time + seconds;
}

void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<> handle) const {
    Suspend(handle, WaitKind::RealSeconds);
    CurrentTask().wakeTime = Time::unscaledTime + seconds;
}

void WaitUntil::await_suspend(std::coroutine_handle<> handle) const {
    Suspend(handle, WaitKind::Condition);
    CurrentTask().condition = condition;
}

// Returns 0 for an invalid routine and also for one that ended, or was stopped, before this call
// returned; otherwise the id of the waiting task.
RoutineId Routines::Start(Routine routine, const void* owner) {
    if (!routine.Valid()) {
        return 0;
    }
    Scheduler& s = TheScheduler();
    const RoutineId id = ++s.lastId;
    Task& task = s.tasks[id];
    task.root = routine.Release();
    task.owner = owner;
    task.leaf = task.root;
    Resume(id);
    return s.tasks.contains(id) ? id : 0;
}

void Routines::Stop(RoutineId id) {
    Scheduler& s = TheScheduler();
    auto it = s.tasks.find(id);
    if (it == s.tasks.end()) {
        return;
    }
    // A coroutine must not be destroyed while it is executing, so Resume does it after control
    // comes back.
    if (it->second.running) {
        it->second.stopRequested = true;  // destroyed once it stops running
        return;
    }
    Destroy(it->second);
    s.tasks.erase(it);
}

void Routines::StopAllOf(const void* owner) {
    // Collected first, because Stop erases from the map being walked.
    std::vector<RoutineId> ids;
    for (auto& [id, task] : TheScheduler().tasks) {
        if (task.owner == owner) {
            ids.push_back(id);
        }
    }
    for (RoutineId id : ids) {
        Stop(id);
    }
}

void Routines::StopAll() {
    std::vector<RoutineId> ids;
    for (auto& [id, task] : TheScheduler().tasks) {
        ids.push_back(id);
    }
    for (RoutineId id : ids) {
        Stop(id);
    }
}

bool Routines::IsRunning(RoutineId id) {
    auto& tasks = TheScheduler().tasks;
    auto it = tasks.find(id);
    return it != tasks.end() && !it->second.stopRequested;
}

size_t Routines::Count() {
    size_t count = 0;
    for (auto& [id, task] : TheScheduler().tasks) {
        count += task.stopRequested ? 0 : 1;
    }
    return count;
}

// Tells what the waiting tasks need next: whether one must be looked at every frame, and the
// earliest wake time on each clock. Game waits ending at 5 and 3.5 give 3.5; a clock nobody waits
// on stays at infinity.
Routines::Due Routines::NextDue() {
    constexpr double NEVER = std::numeric_limits<double>::infinity();
    Due due{false, NEVER, NEVER};
    for (const auto& [id, task] : TheScheduler().tasks) {
        if (task.stopRequested) {
            continue;
        }
        switch (task.wait) {
            case WaitKind::GameSeconds:
                due.gameTime = std::min(due.gameTime, task.wakeTime);
                break;
            case WaitKind::RealSeconds:
                due.realTime = std::min(due.realTime, task.wakeTime);
                break;
            case WaitKind::None:
                break;  // running now; it waits anew before the frame goes on
            // The end of these waits cannot be foretold as a time, so frames must keep coming.
            default:
                due.everyFrame = true;
        }
    }
    return due;
}

void Routines::ResumeFrame() {
    Scheduler& s = TheScheduler();
    // In phase 8, a task that suspended with stamp 7 may run; if it waits again it gets stamp 8
    // and is held until phase 9, even for a wait of zero seconds.
    const uint64_t phase = ++s.framePhases;
    const double now = Time::time;
    const double realNow = Time::unscaledTime;
    constexpr double EPSILON = 1e-9;  // stepped frames sum to a hair under the wait
    ResumeWhere([&](const Task& task) {
        switch (task.wait) {
            case WaitKind::NextFrame:
                return task.phaseStamp < phase;
            case WaitKind::GameSeconds:
                // Ten steps of 0.1 add up to 0.9999999999999999; without the tolerance a wait of 1
                // second would take an eleventh frame.
                return task.phaseStamp < phase && now + EPSILON >= task.wakeTime;
            case WaitKind::RealSeconds:
                return task.phaseStamp < phase && realNow + EPSILON >= task.wakeTime;
            case WaitKind::Condition:
                return task.phaseStamp < phase && task.condition();
            default:
                return false;
        }
    });
}

void Routines::ResumeEndOfFrame() {
    // Needs no stamp: a routine that waits for the end of the frame again is not listed twice, so
    // it continues at the next call.
    ResumeWhere([](const Task& task) { return task.wait == WaitKind::EndOfFrame; });
}

}  // namespace Quenbrook::Platform
