// The tween list and its per-frame update.
#include "platform/core/Tween.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

namespace Quenbrook::Platform {
namespace {

// Keeps the tweens in one list and moves them forward by the frame's time, handing eased progress
// to their callbacks. The factories add an entry and return a reference for chained setup; Update
// later applies values and completes tweens. Entries are held by pointer, so that reference
// survives growth of the vector. Cancelling only clears the alive flag, and Compact erases dead
// entries once no update is walking the list.
struct TweenList {
    std::vector<std::unique_ptr<TweenDesc>> tweens;
    int lastId = 0;
    int updating = 0;
};

TweenList& List() {
    static TweenList list;
    return list;
}

// Callbacks come from game code; an error in one is logged and the other tweens go on.
template <class F>
void Guarded(F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Write(LogType::Exception, e.what());
    }
}

// Returns the end points themselves at or beyond 0 and 1, so the last update gives exactly `to`,
// without rounding from Lerp.
template <class T, class F>
std::function<void(float)> Lerper(T from, T to, F onUpdate) {
    return [from, to, onUpdate = std::move(onUpdate)](float t) {
        if (onUpdate) {
            onUpdate(t >= 1 ? to : t <= 0 ? from : T::Lerp(from, to, t));
        }
    };
}

void Compact() {
    TweenList& list = List();
    // Erasing during an update would shift the indices Update walks by and could destroy the tween
    // whose callback is running; Update compacts when it is done.
    if (list.updating == 0) {
        std::erase_if(list.tweens, [](const auto& tween) { return !tween->alive; });
    }
}

}  // namespace

TweenDesc& TweenDesc::SetEase(Ease value) {
    ease = value;
    return *this;
}
TweenDesc& TweenDesc::SetDelay(double seconds_) {
    delay = seconds_;
    return *this;
}
TweenDesc& TweenDesc::SetLoops(int count) {
    loops = count;
    return *this;
}
// Overwrites any count set earlier by SetLoops, so a later SetLoops call is the one that counts.
TweenDesc& TweenDesc::SetPingPong(int count) {
    pingPong = true;
    loops = count;
    return *this;
}
TweenDesc& TweenDesc::SetOnComplete(std::function<void()> callback) {
    onComplete = std::move(callback);
    return *this;
}
TweenDesc& TweenDesc::SetIgnoreTimeScale(bool value) {
    ignoreTimeScale = value;
    return *this;
}
TweenDesc& TweenDesc::SetOwner(const void* value) {
    owner = value;
    return *this;
}

// Does not call `apply`, so the start value is not set here; setters chained on the result take
// effect before the first update.
TweenDesc& Tween::Add(double seconds, std::function<void(float)> apply) {
    TweenList& list = List();
    auto tween = std::make_unique<TweenDesc>();
    tween->id = ++list.lastId;
    tween->seconds = seconds;
    tween->apply = std::move(apply);
    list.tweens.push_back(std::move(tween));
    return *list.tweens.back();
}

TweenDesc& Tween::Value(float from, float to, double seconds, std::function<void(float)> onUpdate) {
    return Add(seconds, [from, to, onUpdate = std::move(onUpdate)](float t) {
        if (onUpdate) {
            onUpdate(t >= 1 ? to : t <= 0 ? from : from + (to - from) * t);
        }
    });
}
TweenDesc& Tween::Value(Vector2 from, Vector2 to, double seconds, std::function<void(Vector2)> onUpdate) {
    return Add(seconds, Lerper(from, to, std::move(onUpdate)));
}
TweenDesc& Tween::Value(Vector3 from, Vector3 to, double seconds, std::function<void(Vector3)> onUpdate) {
    return Add(seconds, Lerper(from, to, std::move(onUpdate)));
}
TweenDesc& Tween::Value(Color from, Color to, double seconds, std::function<void(Color)> onUpdate) {
    return Add(seconds, Lerper(from, to, std::move(onUpdate)));
}

void Tween::Cancel(int id, bool callOnComplete) {
    for (auto& tween : List().tweens) {
        if (tween->id == id && tween->alive) {
            tween->alive = false;
            if (callOnComplete && tween->onComplete) {
                // Runs from a copy because the callback may itself cancel tweens, and the
                // compaction that follows can destroy this one.
                auto callback = tween->onComplete;
                Guarded(callback);
            }
            break;
        }
    }
    Compact();
}

void Tween::CancelAllOf(const void* owner) {
    // Null is the default owner, so matching it would cancel every tween that has no owner.
    if (owner == nullptr) {
        return;
    }
    for (auto& tween : List().tweens) {
        if (tween->owner == owner) {
            tween->alive = false;
        }
    }
    Compact();
}

void Tween::CancelAll(bool callOnComplete) {
    // Callbacks are collected first and run after the loop, because one that starts a tween would
    // grow the vector being iterated. Tweens they start are not cancelled.
    std::vector<std::function<void()>> callbacks;
    for (auto& tween : List().tweens) {
        if (tween->alive) {
            tween->alive = false;
            if (callOnComplete && tween->onComplete) {
                callbacks.push_back(tween->onComplete);
            }
        }
    }
    Compact();
    for (auto& callback : callbacks) {
        Guarded(callback);
    }
}

bool Tween::IsTweening(int id) {
    const auto& tweens = List().tweens;
    return std::any_of(tweens.begin(), tweens.end(), [id](const auto& t) { return t->id == id && t->alive; });
}

int Tween::RunningCount() {
    const auto& tweens = List().tweens;
    return static_cast<int>(
        std::count_if(tweens.begin(), tweens.end(), [](const auto& t) { return t->alive; }));
}

Tween::Due Tween::NextEnd() {
    constexpr double NEVER = std::numeric_limits<double>::infinity();
    Due due{NEVER, NEVER};
    for (const auto& tween : List().tweens) {
        if (!tween->alive || tween->loops < 0) {
            continue;
        }
        const double seconds = std::max(tween->seconds, 0.0);
        // At least one play, because Update plays a tween once even when `loops` is 0.
        const int playsLeft = std::max(tween->loops - tween->playsDone, 1);
        // With 2 seconds per play, 3 loops, 1 play done and 0.5 elapsed, 2 * 2 - 0.5 = 3.5 seconds
        // are left.
        const double left = std::max(tween->delay, 0.0) + seconds * playsLeft - tween->elapsed;
        double& clock = tween->ignoreTimeScale ? due.realSeconds : due.gameSeconds;
        clock = std::min(clock, std::max(left, 0.0));
    }
    return due;
}

void Tween::Update(double gameDelta, double realDelta) {
    TweenList& list = List();
    ++list.updating;
    const size_t count = list.tweens.size();  // tweens added by callbacks wait for the next update
    for (size_t i = 0; i < count; ++i) {
        TweenDesc& tween = *list.tweens[i];
        if (!tween.alive) {
            continue;
        }
        double dt = tween.ignoreTimeScale ? realDelta : gameDelta;
        if (tween.delay > 0) {
            tween.delay -= dt;
            if (tween.delay > 0) {
                continue;
            }
            // The time left over after the delay goes into the play: a delay of 0.1 and a step of
            // 0.25 leave 0.15.
            dt = -tween.delay;
            tween.delay = 0;
        }
        tween.elapsed += dt;
        // A duration of zero or less counts as finished at once, which also avoids dividing by
        // zero.
        const double progress = tween.seconds <= 0 ? 1.0 : std::min(tween.elapsed / tween.seconds, 1.0);
        const float eased = Evaluate(tween.ease, static_cast<float>(progress));
        Guarded([&] { tween.apply(tween.backwards ? 1 - eased : eased); });
        // The callback may have cancelled this tween; going on would call its completion as well.
        if (progress < 1 || !tween.alive) {
            continue;
        }
        ++tween.playsDone;
        if (tween.loops < 0 || tween.playsDone < tween.loops) {
            // Keeps the surplus so loops do not drift: 1.1 elapsed of 1.0 starts the next play at
            // 0.1. At most one play ends per update.
            tween.elapsed = tween.seconds > 0 ? tween.elapsed - tween.seconds : 0;
            tween.backwards = tween.pingPong ? !tween.backwards : false;
            continue;
        }
        // Cleared before the callback, so that IsTweening is already false inside it and a Cancel
        // there cannot complete the tween again.
        tween.alive = false;
        if (tween.onComplete) {
            auto callback = tween.onComplete;
            Guarded(callback);
        }
    }
    --list.updating;
    Compact();
}

}  // namespace Quenbrook::Platform
