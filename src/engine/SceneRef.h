// Weak holds on scene objects and their components, for state that outlives a frame: the object's id is
// kept and resolved on every use, so an object destroyed meanwhile reads as missing instead of freed memory.
#pragma once

#include <cstdint>

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"

namespace Quenbrook::NovelEngine {

class ObjectRef {
  public:
    ObjectRef() = default;
    // nullptr holds nothing.
    explicit ObjectRef(const Platform::GameObject* object) : id_(object == nullptr ? 0 : object->Id()) {}

    // The live object, or nullptr; valid for the current call only.
    Platform::GameObject* Get() const { return id_ == 0 ? nullptr : Platform::GameObject::FromId(id_); }
    bool Empty() const { return id_ == 0; }

  private:
    uint64_t id_ = 0;
};

// A component is found again among its object's live components by its address, compared and never read,
// so a component destroyed on an object that stays is missing too. (Components have no ids of their own: a
// component of the same kind added later to the same object at a reused address is taken for it.)
template <class T>
class ComponentRef {
  public:
    ComponentRef() = default;
    // nullptr holds nothing.
    explicit ComponentRef(T* component)
        : object_(component == nullptr ? nullptr : &component->gameObject()), identity_(component) {}

    // The live component, or nullptr; valid for the current call only.
    T* Get() const {
        const Platform::GameObject* object = object_.Get();
        if (object == nullptr) {
            return nullptr;
        }
        for (int i = 0; i < object->ComponentCount(); ++i) {
            Platform::Component* component = object->GetComponentAt(i);
            if (component == identity_ && !component->IsDestroyed()) {
                // The address may have been reused by a component of another kind.
                return dynamic_cast<T*>(component);
            }
        }
        return nullptr;
    }
    bool Empty() const { return object_.Empty(); }

  private:
    ObjectRef object_;
    const Platform::Component* identity_ = nullptr;
};

}  // namespace Quenbrook::NovelEngine
