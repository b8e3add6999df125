// A component that fades and blocks a whole subtree at once: its alpha multiplies every control below it.
#pragma once

#include "platform/object/Component.h"

namespace Quenbrook::Platform {

class GameObject;

class CanvasGroup : public Component {
  public:
    float alpha = 1;                  // 0..1, multiplied into every control below (and the nested groups')
    bool interactable = true;         // false: controls below ignore presses
    bool blocksRaycasts = true;       // false: the subtree is invisible to pointer hit tests
    bool ignoreParentGroups = false;  // true: groups above this one do not apply below it

    void OnLayout() override;  // marks a redraw when the fields changed
    void OnEnable() override;
    void OnDisable() override;

    // The product of the active, enabled groups' alphas from `object` up to the root (stopping after a
    // group with ignoreParentGroups).
    static float EffectiveAlpha(const GameObject& object);
    // False when an active, enabled group on the way up has interactable = false.
    static bool IsInteractable(const GameObject& object);
    // False when an active, enabled group on the way up has blocksRaycasts = false.
    static bool BlocksRaycasts(const GameObject& object);

  private:
    float seenAlpha_ = -1;
    bool seenInteractable_ = true;
    bool seenBlocks_ = true;
};

}  // namespace Quenbrook::Platform
