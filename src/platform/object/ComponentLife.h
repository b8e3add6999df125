// Internal to the object model and the frame loop: runs components' life-cycle callbacks safely.
#pragma once

#include "platform/object/Component.h"

namespace Quenbrook::Platform {

class GameObject;

class ComponentLife {
  public:
    using Callback = void (Component::*)();

    // Calls one callback; an exception escaping it is logged and swallowed, so the frame goes on.
    static void Call(Component& component, Callback callback);
    // Brings the component's Awake/OnEnable/OnDisable state in line with its object and `enabled`.
    static void Sync(Component& component);
    // Sync for every component in the subtree, parents first.
    static void SyncTree(GameObject& root);
    // The update phase's Start: true when it ran (or was already done).
    static bool EnsureStarted(Component& component);
    static bool IsStarted(const Component& component) { return component.started_; }
    static bool IsEnabledApplied(const Component& component) { return component.enabledApplied_; }
    static bool IsAwoken(const Component& component) { return component.awoken_; }
    static bool IsGone(const Component& component) { return component.destroyed_; }
    static void MarkDestroyed(Component& component) { component.destroyed_ = true; }
    static void MarkPending(Component& component) { component.destroyPending_ = true; }
    static void SetOwner(Component& component, GameObject* owner) { component.owner_ = owner; }
    // Whether awakening is held back (an object tree is being built from a file).
    static bool Building();
    static void BeginBuild();
    static void EndBuild();
};

}  // namespace Quenbrook::Platform
