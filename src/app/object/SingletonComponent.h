// The generic base of component singletons: a component on its own scene object that survives scene loads.
#pragma once

#include <cstdint>
#include <string>

#include "app/object/SingletonManager.h"
#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/scene/SceneLoader.h"

namespace Quenbrook::Object {

// `class FadeManager : public SingletonComponent<FadeManager>`. T needs a public default constructor.
template <class T>
class SingletonComponent : public Platform::Component {
  public:
    // The live instance; when there is none (never made, or destroyed) a scene object named
    // "<class name>(singleton)" is created with a T on it and kept across scene loads.
    static T& Instance() {
        if (!Live()) {
            Create();
        }
        return *instance;
    }
    static T& I() { return Instance(); }
    static bool Exists() { return Live(); }

    // Destroys the instance's object after `t` seconds and forgets it at once.
    static void Destroy(float t) {
        if (Live()) {
            instance->DestroyImpl(t);
        }
        instance = nullptr;
    }

    void DestroyImpl(float t) {
        SingletonManager::Remove(SingletonManager::components, this);
        Platform::GameObject::Destroy(&gameObject(), t);
        if (instance == this) {
            instance = nullptr;
        }
    }

    void OnDestroy() final {
        OnSingletonDestroy();
        SingletonManager::Remove(SingletonManager::components, this);
        if (instance == this) {
            instance = nullptr;
        }
    }

  protected:
    // Runs once when the singleton's component is created (after it is stored as the instance).
    virtual void OnSingletonCreate() {}
    // Runs when the component is destroyed, before it is forgotten.
    virtual void OnSingletonDestroy() {}

  private:
    static bool Live() {
        return instance && Platform::GameObject::FromId(objectId) && !instance->IsDestroyed();
    }
    static void Create() {
        const std::string className = SingletonManager::ClassName(typeid(T));
        const size_t lastColon = className.rfind(':');
        const std::string shortName =
            lastColon == std::string::npos ? className : className.substr(lastColon + 1);
        Platform::GameObject* object = Platform::GameObject::Create(shortName + "(singleton)");
        Platform::SceneLoader::DontDestroyOnLoad(object);
        instance = &object->AddComponent<T>();
        objectId = object->Id();
        SingletonManager::Add(SingletonManager::components, instance, typeid(T));
        static_cast<SingletonComponent&>(*instance).OnSingletonCreate();
    }

    static inline T* instance = nullptr;
    static inline uint64_t objectId = 0;
};

}  // namespace Quenbrook::Object
