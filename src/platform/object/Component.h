// The base of every behaviour attached to a scene object, with the engine's life-cycle callbacks.
#pragma once

#include <cstdint>

namespace Quenbrook::Platform {

class GameObject;
class RectTransform;

// Life cycle, driven by the object model and the frame loop:
//   Awake      once, when the object is first active in the hierarchy (at once for AddComponent on an
//              active object; after the whole tree is built for scenes and templates);
//   OnEnable   each time the component becomes active and enabled (right after Awake the first time);
//   Start      once, in the update phase of the frame after it first became active and enabled,
//              before its first Update;
//   Update, LateUpdate  once per frame while active and enabled;
//   OnLayout   once per frame while active and enabled, children before their parents (also in the frame
//              a component was added, so new objects are laid out before they are first drawn);
//   OnDisable  each time it stops being active and enabled (also before OnDestroy);
//   OnDestroy  once, when it or its object is destroyed (only if it was awoken).
// An exception escaping a callback is logged and the frame goes on with the next callback.
// A component that starts routines or tweens passes `this` as owner so they stop when it is destroyed.
class Component {
  public:
    Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    // Unique for the run, never reused; keep it (or a Ref) instead of a pointer across frames.
    uint64_t Id() const { return id_; }
    // The component with this id, or nullptr once it is destroyed (on its own or with its object).
    static Component* FromId(uint64_t id);

    // Valid from Awake on (not in the constructor).
    GameObject& gameObject() const { return *owner_; }
    RectTransform& Transform() const;

    // Writing the field directly takes effect (OnEnable/OnDisable) at the next update phase;
    // SetEnabled applies it at once.
    bool enabled = true;
    void SetEnabled(bool value);
    // Active in the hierarchy and enabled.
    bool IsActiveAndEnabled() const;
    // True from the moment it is destroyed (or its object is), also while a deferred destroy is pending.
    bool IsDestroyed() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnLayout() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

  private:
    friend class GameObject;
    friend class ComponentLife;

    uint64_t id_;
    GameObject* owner_ = nullptr;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledApplied_ = false;  // OnEnable ran and OnDisable has not since
    bool destroyed_ = false;
    bool destroyPending_ = false;
};

}  // namespace Quenbrook::Platform
