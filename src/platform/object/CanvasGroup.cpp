// Canvas group: subtree alpha, interactability and hit-test blocking.
#include "platform/object/CanvasGroup.h"

#include "platform/object/GameObject.h"
#include "platform/object/Redraw.h"

namespace Quenbrook::Platform {

namespace {

// Visits the active, enabled groups from `object` upwards until one ignores its parents.
template <class Visit>
void ForEachGroup(const GameObject& object, Visit visit) {
    // The walk starts at the object itself, so a group on the object counts as well as those on
    // its parents.
    for (const GameObject* each = &object; each; each = each->Parent()) {
        for (CanvasGroup* group : each->GetComponents<CanvasGroup>()) {
            if (!group->IsActiveAndEnabled()) {
                continue;
            }
            // A false return from the visitor ends the whole walk, not just this object's groups.
            if (!visit(*group)) {
                return;
            }
            if (group->ignoreParentGroups) {
                return;
            }
        }
    }
}

}  // namespace

void CanvasGroup::OnLayout() {
    // The seen alpha starts at -1, outside 0..1, so the first layout pass finds a difference and
    // marks a redraw.
    if (alpha != seenAlpha_ || interactable != seenInteractable_ || blocksRaycasts != seenBlocks_) {
        seenAlpha_ = alpha;
        seenInteractable_ = interactable;
        seenBlocks_ = blocksRaycasts;
        Redraw::Mark();
    }
}

void CanvasGroup::OnEnable() {
    Redraw::Mark();
}
void CanvasGroup::OnDisable() {
    Redraw::Mark();
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float result = 1;
    ForEachGroup(object, [&](const CanvasGroup& group) {
        // Nested groups multiply: 0.5 inside 0.5 gives 0.25. The visitor returns true even at
        // alpha 0, so the walk goes on.
        result *= group.alpha;
        return true;
    });
    return result;
}

bool CanvasGroup::IsInteractable(const GameObject& object) {
    bool result = true;
    // The assignment is also the visitor's return value, so the first group with false ends the
    // walk and leaves false as the result. With no groups it stays true.
    ForEachGroup(object, [&](const CanvasGroup& group) { return result = group.interactable; });
    return result;
}

bool CanvasGroup::BlocksRaycasts(const GameObject& object) {
    bool result = true;
    ForEachGroup(object, [&](const CanvasGroup& group) { return result = group.blocksRaycasts; });
    return result;
}

}  // namespace Quenbrook::Platform
