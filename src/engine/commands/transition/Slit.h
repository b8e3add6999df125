// The slit wipe's drawing object: an image control drawn with an own copy of the slit material, whose
// progress a value tween drives from 0 to 1 (or back).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/commands/transition/SlitDirection.h"
#include "engine/commands/transition/SlitFadeType.h"
#include "platform/core/Math.h"

namespace Quenbrook::Platform {
class GameObject;
class Material;
}  // namespace Quenbrook::Platform

namespace Quenbrook::Trasition {

// The material's four properties: "_Split" (slit count), "_FadeType", "_Reverse" (the direction) and
// "_AnimTime" (progress 0..1).
class Slit {
  public:
    static constexpr const char* DEFAULT_BUNDLE = "transition";
    static constexpr const char* DEFAULT_ASSET = "slit";

    // The material asset `assetName` of the archive `assetBundle`; empty names take the defaults.
    Slit(std::string assetBundle, std::string assetName);
    // Ends the tween without calling the completion.
    ~Slit();
    Slit(const Slit&) = delete;
    Slit& operator=(const Slit&) = delete;

    // Creates an unnamed object under `parent` at `position` from the parent's centre (scale 1) of `size`,
    // with an image
    // control showing a 1 x 1 white picture in `colour`, drawn with a copy of the material set to the
    // slit count, fade type and direction. Returns the object. A missing material fails in the archive
    // loading (naming the archive and the asset) and creates nothing.
    Platform::GameObject* Initialize(Platform::GameObject* parent, int splitCount, SlitFadeType type,
                                     SlitDirection direction, Platform::Color colour,
                                     Platform::Vector3 position, Platform::Vector2 size);
    // Runs the progress over `fadeTime` seconds, from 0 to 1 with the fade type, or with `reverse` from 1
    // to 0 with the other fade type; then calls `onComplete`.
    void Start(double fadeTime, std::function<void()> onComplete, bool reverse);
    // Ends a running tween; with `update` the progress jumps to its end. Then calls the completion.
    void Stop(bool update);

    // The progress now (0 before Initialize).
    float AnimTime() const;

    std::string assetBundle;
    std::string assetName;
    uint64_t gameObject = 0;  // the image object's id: it belongs to the layer registry
    int tweenId = 0;
    std::function<void()> OnComplete;
    std::shared_ptr<Platform::Material> material;
    SlitFadeType fadeType = SlitFadeType::Transparent;
    float fromValue = 0;
    float toValue = 1;
    // The tween runs for this owner, so whoever cancels the owner's animations ends it too.
    const void* tweenOwner = this;

  private:
    void Write(float progress);
};

}  // namespace Quenbrook::Trasition
