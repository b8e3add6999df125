// The touch effect.
#include "app/effects/TapEffect.h"

#include <cmath>

#include "app/input/InputManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/object/GameObject.h"
#include "platform/object/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ParticleSystem.h"

namespace Quenbrook {

namespace {

// Keeps one canvas in the loaded scenes and drops a short particle burst on it where the primary
// pointer is held. Initialize builds the canvas if none is there, stores half the screen size for
// the change of coordinates and subscribes DoEffect to the input manager's pointer key; from then
// on the manager's key check calls DoEffect. The singleton outlives the canvas, so Initialize has
// to run at each scene start, and DoEffect asks canvasBox for the live canvas every time.
constexpr const char* CANVAS_NAME = "TapEffectCanvas";
constexpr float EFFECT_SECONDS = 0.5f;  // the burst's main duration: the object goes after it

bool CanvasLoaded() {
    for (int i = 0; i < Platform::SceneLoader::SceneCount(); ++i) {
        for (Platform::GameObject* root : Platform::SceneLoader::GetSceneAt(i)->RootObjects()) {
            // A canvas already marked destroyed can still be among the roots; counting it would
            // keep its successor from being made.
            if (root->name == CANVAS_NAME && !root->IsDestroyed()) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

void TapEffect::Initialize() {
    if (CanvasLoaded()) {
        return;
    }
    TapEffect& effect = Instance();
    Platform::GameObject* object = Platform::GameObject::Create(CANVAS_NAME);
    const Platform::Vector2 screen = Platform::RectTransform::RootSize();
    Platform::Canvas& canvas = object->AddComponent<Platform::Canvas>();
    canvas.sortingOrder = effect.sortingOrder;
    canvas.scaleMode = Platform::CanvasScaleMode::ScaleWithScreenSize;
    canvas.referenceResolution = screen;
    effect.canvas = &canvas;
    effect.diffPos = {std::floor(screen.x / 2), std::floor(screen.y / 2), 0};

    KeyInput::Handler& pointer = InputManager::GetKeyInput().keyEventList[KEY_MOUSE0];
    const uint64_t managerId = InputManager::Instance().gameObject().Id();
    // The id means something only in the table that issued it, so it is given back only to the
    // same manager object. Skipping this would leave DoEffect subscribed twice there.
    if (effect.subscription_ != 0 && effect.subscribedManagerId_ == managerId) {
        pointer.Unsubscribe(effect.subscription_);
    }
    effect.subscription_ = pointer.Subscribe(&TapEffect::DoEffect);
    effect.subscribedManagerId_ = managerId;
}

void TapEffect::DoEffect(void*, const KeyInputEventArgs&) {
    TapEffect& effect = Instance();
    const double now = Platform::Time::realtimeSinceStartup;
    // Real time, so game time does not affect the spacing. After a burst at 10.000 s, a call at
    // 10.050 is dropped and one at 10.080 passes.
    if (effect.latestTime >= 0 && now - effect.latestTime < MIN_INTERVAL_SECONDS) {
        return;
    }
    Platform::RectTransform* box = effect.canvasBox();
    if (!box) {
        return;  // the canvas went with its scene and the next scene has not started yet
    }
    Platform::GameObject* burst = CreateEffect(box->gameObject());
    const Platform::Vector2 pointer = Platform::Input::MousePosition();
    // On a 1080 x 1920 screen diffPos is (540, 960), so a pointer at (600, 900) gives (60, -60)
    // from the centre.
    burst->Transform().anchoredPosition = {pointer.x - effect.diffPos.x, pointer.y - effect.diffPos.y};
    burst->Transform().localScale = {1, 1, 1};
    burst->GetComponent<Platform::ParticleSystem>()->Play();
    Platform::GameObject::Destroy(burst, EFFECT_SECONDS);
    effect.latestTime = now;
}

Platform::RectTransform* TapEffect::canvasBox() const {
    Platform::Canvas* live = canvas.Get();
    return live ? &live->Transform() : nullptr;
}

Platform::GameObject* TapEffect::CreateEffect(Platform::GameObject& parent) {
    Platform::GameObject* object = Platform::GameObject::Create("TapEffect", &parent);
    object->Transform().sizeDelta = {0, 0};
    Platform::ParticleSystem& particles = object->AddComponent<Platform::ParticleSystem>();
    particles.playOnAwake = false;
    particles.looping = false;
    // 240 particles per second for 0.05 s make about 12; with a life of 0.45 s the last ones end
    // as the object is destroyed at 0.5 s.
    particles.duration = 0.05f;
    particles.emissionRate = 240;
    particles.startSpeed = 160;
    particles.startLifetime = EFFECT_SECONDS - 0.05f;
    particles.startSize = 8;
    particles.startColor = Platform::Color{1, 0.95f, 0.7f, 0.9f};
    particles.angle = 90;
    particles.spread = 360;
    return object;
}

}  // namespace Quenbrook
