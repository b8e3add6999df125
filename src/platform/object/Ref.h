// A reference to a scene object or a component that can be kept across frames: it holds the target's id,
// never its address, and looks the target up on every use.
#pragma once

#include <cstdint>
#include <type_traits>

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"

namespace Quenbrook::Platform {

// `Ref<GameObject> window = GameObject::Create("Window");` ... `if (GameObject* w = window.Get()) ...`.
// Get() is null before anything is assigned and once the target is destroyed (by code, with its parent
// or with its scene; a deferred Destroy counts from the end of the frame, when it runs); a freed target
// is never touched. A lookup is one hash probe.
// T may be incomplete where the Ref is declared (a component can refer to its own kind).
template <class T>
class Ref {
  public:
    Ref() = default;
    // Implicit, so that `ref = pointer;` reads like the pointer it replaces.
    Ref(T* target) : id_(target ? target->Id() : 0) {}

    // The live target, nullptr when there is none.
    T* Get() const {
        static_assert(std::is_same_v<T, GameObject> || std::is_base_of_v<Component, T>,
                      "Ref refers to a scene object or a component");
        if (id_ == 0) {
            return nullptr;
        }
        if constexpr (std::is_same_v<T, GameObject>) {
            return GameObject::FromId(id_);
        } else {
            // The id was taken from a T, and ids are never reused, so whatever lives under it is that T.
            return static_cast<T*>(Component::FromId(id_));
        }
    }
    explicit operator bool() const { return Get() != nullptr; }

    uint64_t Id() const { return id_; }
    void Reset() { id_ = 0; }

  private:
    uint64_t id_ = 0;
};

}  // namespace Quenbrook::Platform
