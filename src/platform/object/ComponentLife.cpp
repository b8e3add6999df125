// Life-cycle bookkeeping of components: awake, enable, disable and start, with exceptions contained.
#include "platform/object/ComponentLife.h"

#include <exception>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/object/GameObject.h"

namespace Quenbrook::Platform {

namespace {
// A depth rather than a flag, so that builds can nest: awakening stays held back until the
// outermost EndBuild brings it to 0.
int buildDepth = 0;
}

void ComponentLife::Call(Component& component, Callback callback) {
    try {
        (component.*callback)();
    } catch (const std::exception& e) {
        Log::Write(LogType::Exception, e.what());
    } catch (...) {
        Log::Write(LogType::Exception, "unknown exception in a component callback");
    }
}

void ComponentLife::Sync(Component& component) {
    if (component.destroyed_ || !component.owner_) {
        return;
    }
    const bool active = component.owner_->ActiveInHierarchy();
    if (active && !component.awoken_ && !Building()) {
        // Set before the call, so a Sync re-entered from inside Awake does not run it twice, and
        // an Awake that throws is not retried.
        component.awoken_ = true;
        Call(component, &Component::Awake);
    }
    // Awake may have changed anything, so look again.
    const bool want = component.awoken_ && !component.destroyed_ && component.enabled &&
                      component.owner_->ActiveInHierarchy();
    if (want && !component.enabledApplied_) {
        // Flipped before the callback runs: if OnEnable calls SetEnabled(false), the nested Sync
        // sees true here and delivers the matching OnDisable.
        component.enabledApplied_ = true;
        Call(component, &Component::OnEnable);
    } else if (!want && component.enabledApplied_) {
        component.enabledApplied_ = false;
        Call(component, &Component::OnDisable);
    }
}

void ComponentLife::SyncTree(GameObject& root) {
    // Components and children are copied first because callbacks may add, remove or reorder them
    // during the loops. Children are kept as ids, so one destroyed meanwhile resolves to null and
    // is skipped.
    std::vector<Component*> components;
    for (int i = 0; i < root.ComponentCount(); ++i) {
        components.push_back(root.GetComponentAt(i));
    }
    std::vector<uint64_t> children;
    for (int i = 0; i < root.ChildCount(); ++i) {
        children.push_back(root.GetChild(i)->Id());
    }
    const uint64_t rootId = root.Id();
    for (Component* component : components) {
        if (GameObject::FromId(rootId) == nullptr) {
            return;  // a callback destroyed the object
        }
        // A component destroyed by an earlier callback is still in the copy; Sync returns early on
        // its destroyed flag.
        Sync(*component);
    }
    for (uint64_t childId : children) {
        if (GameObject* child = GameObject::FromId(childId)) {
            SyncTree(*child);
        }
    }
}

bool ComponentLife::EnsureStarted(Component& component) {
    if (!component.started_) {
        // Set first, so a Start that throws still counts as done and Update may follow.
        component.started_ = true;
        Call(component, &Component::Start);
    }
    return true;
}

bool ComponentLife::Building() {
    return buildDepth > 0;
}
void ComponentLife::BeginBuild() {
    ++buildDepth;
}
void ComponentLife::EndBuild() {
    --buildDepth;
}

}  // namespace Quenbrook::Platform
