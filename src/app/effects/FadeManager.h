// Darkens and lightens the whole screen for scene changes: one full-screen quad above everything else.
#pragma once

#include <functional>

#include "app/object/SingletonComponent.h"
#include "platform/core/Math.h"
#include "platform/object/Ref.h"

namespace Quenbrook::Platform {
class Image;
}

namespace Quenbrook::UI {

// The component is disabled between fades; while enabled, each frame moves the quad's alpha by
// diffValue x frame time / durationTime (game time) until it has moved |diffValue| from startValue, then
// disables itself and calls the completion handler.
class FadeManager : public Object::SingletonComponent<FadeManager> {
  public:
    static constexpr int SORTING_ORDER = 2000;

    Platform::Ref<Platform::Image> gameRenderer;  // the quad, on the child object "Screen"
    float startValue = 0;
    float endValue = 0;
    Platform::Color screenColor = Platform::Color::White();  // the quad's tint; its alpha is the fade's
    float durationTime = 1;                                  // seconds
    float diffValue = 1;                                     // endValue - startValue
    float diffValueAbs = 1;
    std::function<void()> onComplete;

    // Fades the screen in `color` from alpha `fromAlpha` to `toAlpha` over `time` seconds, then calls
    // `handler` (which replaces any earlier one). A fade that runs is restarted from its own fromAlpha.
    static void Fade(Platform::Color color, float fromAlpha, float toAlpha, float time,
                     std::function<void()> handler);
    // To black: alpha 0 -> 1.
    static void FadeIn(float time, std::function<void()> handler);
    // From black: alpha 1 -> 0.
    static void FadeOut(float time, std::function<void()> handler);
    // Runs the last fade backwards from the alpha it has now, then calls `handler`.
    static void Reverse(std::function<void()> handler);

    // The quad's alpha now.
    float Alpha() const { return screenColor.a; }

    void Update() override;

  protected:
    void OnSingletonCreate() override;

  private:
    void Apply();
    void Begin(std::function<void()> handler);
    Platform::Color color_ = Platform::Color::Black();
};

}  // namespace Quenbrook::UI
