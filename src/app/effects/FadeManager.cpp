// The screen fade.
#include "app/effects/FadeManager.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace Quenbrook::UI {

namespace {
// In alpha units: a full ramp from 0 to 1 counts as arrived once it has covered 0.9999.
constexpr float ARRIVAL_TOLERANCE = 1e-4f;
}

void FadeManager::OnSingletonCreate() {
    Platform::GameObject& object = gameObject();
    object.name = "FadeManager";
    Platform::Canvas& canvas = object.AddComponent<Platform::Canvas>();
    canvas.sortingOrder = SORTING_ORDER;
    Platform::GameObject* screen = Platform::GameObject::Create("Screen", &object);
    screen->Transform().StretchToParent();
    Platform::Image& quad = screen->AddComponent<Platform::Image>();
    // The quad covers the whole screen even when clear, so it must not take the presses meant for
    // the screen beneath.
    quad.raycastTarget = false;
    gameRenderer = &quad;
    screenColor.a = 0;
    Apply();
    // Update has nothing to do until Begin enables the component.
    SetEnabled(false);
}

// The start alpha is applied at once, before the first Update. Both ends and the duration are kept
// because Reverse reuses them.
void FadeManager::Fade(Platform::Color color, float fromAlpha, float toAlpha, float time,
                       std::function<void()> handler) {
    FadeManager& manager = Instance();
    manager.color_ = color;
    manager.startValue = fromAlpha;
    manager.endValue = toAlpha;
    manager.screenColor = Platform::Color{1, 1, 1, fromAlpha};
    manager.durationTime = time;
    manager.diffValue = toAlpha - fromAlpha;
    manager.diffValueAbs = std::abs(manager.diffValue);
    manager.Apply();
    manager.Begin(std::move(handler));
}

void FadeManager::FadeIn(float time, std::function<void()> handler) {
    Fade(Platform::Color::Black(), 0, 1, time, std::move(handler));
}

void FadeManager::FadeOut(float time, std::function<void()> handler) {
    Fade(Platform::Color::Black(), 1, 0, time, std::move(handler));
}

// Continues from the current alpha with the last fade's colour and duration. After FadeIn the ends
// become 1 and 0 and diffValue -1, so the same Update runs the ramp back to clear.
void FadeManager::Reverse(std::function<void()> handler) {
    FadeManager& manager = Instance();
    std::swap(manager.startValue, manager.endValue);
    manager.diffValue = manager.endValue - manager.startValue;
    manager.diffValueAbs = std::abs(manager.diffValue);
    manager.Begin(std::move(handler));
}

// There is one handler slot: a fade begun before the last one arrived replaces that fade's
// handler. The handler is called from Update, not from here, even for a fade over no time.
void FadeManager::Begin(std::function<void()> handler) {
    onComplete = std::move(handler);
    SetEnabled(true);
}

void FadeManager::Update() {
    float alpha = screenColor.a;
    if (durationTime > 0) {
        // For a 0.3 second fade from 0 to 1, a frame of 0.06 seconds adds 0.2, so the ramp takes
        // five such frames.
        alpha += float(diffValue * Platform::Time::deltaTime / durationTime);
    } else {
        alpha = endValue;  // a fade over no time ends at once
    }
    screenColor.a = std::clamp(alpha, 0.0f, 1.0f);
    // The tolerance lets a ramp end on the frame it arrives, whatever the float rounding on the way.
    const bool arrived = std::abs(screenColor.a - startValue) >= diffValueAbs - ARRIVAL_TOLERANCE;
    if (arrived) {
        screenColor.a = std::clamp(endValue, 0.0f, 1.0f);
    }
    Apply();
    if (arrived) {
        // Must come before the handler: disabling afterwards would stop a fade that the handler
        // has just begun.
        SetEnabled(false);
        // The handler may start the next fade, which installs its own handler.
        std::function<void()> handler = std::move(onComplete);
        onComplete = nullptr;
        if (handler) {
            handler();
        }
    }
}

// screenColor is white with the running alpha, so the product keeps the fade's colour and scales
// only its opacity.
void FadeManager::Apply() {
    if (Platform::Image* quad = gameRenderer.Get()) {
        quad->color = Platform::Color{color_.r * screenColor.r, color_.g * screenColor.g,
                                      color_.b * screenColor.b, color_.a * screenColor.a};
    }
}

}  // namespace Quenbrook::UI
