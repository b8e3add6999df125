// The generic base of plain singletons: one lazily created instance per type, kept until Destory().
#pragma once

#include <memory>
#include <mutex>

#include "app/object/SingletonManager.h"

namespace Quenbrook::Object {

// Use as a base (`class LayerManager : public SingletonObject<LayerManager>`, with
// `friend class SingletonObject<LayerManager>` for a private constructor) or as a holder for a class that
// cannot derive from it (`SingletonObject<BackgroundImpl>::Instance()`).
template <class T>
class SingletonObject {
  public:
    // The instance, created with T's default constructor on first use.
    static T& Instance() {
        if (!instance) {
            std::lock_guard<std::mutex> guard(lock);
            if (!instance) {
                instance.reset(new T());
                SingletonManager::Add(SingletonManager::objects, instance.get(), typeid(T));
            }
        }
        return *instance;
    }
    static T& I() { return Instance(); }
    static bool Exists() { return instance != nullptr; }

    // Forgets the instance (and frees it); the next use creates a new one. The name is spelled so.
    static void Destory() {
        if (instance) {
            SingletonManager::Remove(SingletonManager::objects, instance.get());
            instance.reset();
        }
    }

  protected:
    SingletonObject() = default;

  private:
    static inline std::unique_ptr<T> instance;
    static inline std::mutex lock;
};

}  // namespace Quenbrook::Object
