// The tweening library: values, vectors and colours eased over game (or real) time, on the frame clock.
#pragma once

#include <functional>
#include <memory>

#include "platform/core/Ease.h"
#include "platform/core/Math.h"

namespace Quenbrook::Platform {

// One running tween. The reference Tween's factories return stays valid until the tween ends.
class TweenDesc {
  public:
    int id = 0;  // unique, > 0

    TweenDesc& SetEase(Ease value);
    TweenDesc& SetDelay(double seconds);
    // How many times the tween plays (a ping-pong leg counts once); -1 repeats forever. Default 1.
    TweenDesc& SetLoops(int count);
    // Every other play runs backwards; forever unless `count` is given.
    TweenDesc& SetPingPong(int count = -1);
    TweenDesc& SetOnComplete(std::function<void()> callback);
    // Real time instead of game time (for fades that must run while the game is paused).
    TweenDesc& SetIgnoreTimeScale(bool value);
    // Groups tweens so an object can cancel all of its own when it is destroyed.
    TweenDesc& SetOwner(const void* value);

    // State below belongs to the tween list; read-only for everyone else.
    std::function<void(float)> apply;  // receives the eased progress
    std::function<void()> onComplete;
    double seconds = 0;
    double elapsed = 0;
    double delay = 0;
    Ease ease = Ease::Linear;
    int loops = 1;
    int playsDone = 0;
    bool pingPong = false;
    bool backwards = false;
    bool ignoreTimeScale = false;
    bool alive = true;
    const void* owner = nullptr;
};

class Tween {
  public:
    static TweenDesc& Value(float from, float to, double seconds, std::function<void(float)> onUpdate);
    static TweenDesc& Value(Vector2 from, Vector2 to, double seconds, std::function<void(Vector2)> onUpdate);
    static TweenDesc& Value(Vector3 from, Vector3 to, double seconds, std::function<void(Vector3)> onUpdate);
    static TweenDesc& Value(Color from, Color to, double seconds, std::function<void(Color)> onUpdate);

    static void Cancel(int id, bool callOnComplete = false);
    static void CancelAllOf(const void* owner);
    static void CancelAll(bool callOnComplete = false);
    static bool IsTweening(int id);
    static int RunningCount();

    // Seconds until the first running tween ends and calls its completion, on the game clock and on the real
    // clock; infinity when none will (none runs, or each repeats forever). For a loop that can leave out
    // frames in which nothing ends: a tween's values in between only move what it animates.
    struct Due {
        double gameSeconds;
        double realSeconds;
    };
    static Due NextEnd();

    // Advances every tween; the frame loop calls it once per frame. A tween started during the update
    // first moves in the next one. Its last update sets exactly the end value, then calls onComplete once.
    static void Update(double gameDelta, double realDelta);

  private:
    static TweenDesc& Add(double seconds, std::function<void(float)> apply);
};

}  // namespace Quenbrook::Platform
