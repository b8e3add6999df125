// A small particle burst wherever the player touches, on every screen.
#pragma once

#include <cstdint>

#include "app/input/KeyInput.h"
#include "app/object/SingletonObject.h"
#include "platform/core/Math.h"
#include "platform/object/Ref.h"

namespace Quenbrook::Platform {
class Canvas;
class GameObject;
class RectTransform;
}  // namespace Quenbrook::Platform

namespace Quenbrook {

class TapEffect : public Object::SingletonObject<TapEffect> {
  public:
    static constexpr int SORTING_ORDER = 9999;
    static constexpr double MIN_INTERVAL_SECONDS = 0.075;  // taps closer than this show one effect

    int sortingOrder = SORTING_ORDER;
    // The canvas goes with its scene while this singleton stays: it is kept by id.
    Platform::Ref<Platform::Canvas> canvas;
    Platform::Vector3 diffPos{};  // half the screen size in whole pixels: positions relative to the centre
    double latestTime = -1;       // real seconds of the last effect; -1 before the first

    // At every scene start: unless an object "TapEffectCanvas" is loaded already, makes it (a canvas in
    // screen pixels above everything) and registers DoEffect for the primary pointer with the input manager.
    static void Initialize();
    // While the pointer is held: a burst at the pointer, at most one per MIN_INTERVAL_SECONDS.
    static void DoEffect(void* sender, const KeyInputEventArgs& args);

    // The canvas's layout box, which holds the bursts; null once the canvas is gone.
    Platform::RectTransform* canvasBox() const;

    // The burst's object, made in code: a particle system that plays once.
    static Platform::GameObject* CreateEffect(Platform::GameObject& parent);

  private:
    friend class Object::SingletonObject<TapEffect>;
    TapEffect() = default;
    int subscription_ = 0;
    uint64_t subscribedManagerId_ = 0;  // the input manager object whose key table holds the subscription
};

}  // namespace Quenbrook
