// The one table of component kinds that scene and template files may name, each with its field reader.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/scene/FieldReader.h"

namespace Quenbrook::Platform {

// Each layer registers its kinds explicitly at start-up (the engine layer's own are in the global registry
// from the start); there are no self-registering statics.
class ComponentRegistry {
  public:
    using Factory = std::function<Component&(GameObject&)>;
    using Reader = std::function<void(Component&, FieldReader&)>;

    struct Entry {
        Factory create;
        Reader read;  // may be empty: the component takes no fields
    };

    // Throws std::logic_error when the name is already registered.
    void Register(std::string typeName, Factory create, Reader read);
    // Creates T with AddComponent<T>() and reads its fields through `read` (may be empty).
    template <class T>
    void Register(std::string typeName, std::function<void(T&, FieldReader&)> read = nullptr) {
        Register(
            std::move(typeName), [](GameObject& object) -> Component& { return object.AddComponent<T>(); },
            read ? Reader([read](Component& c, FieldReader& f) { read(static_cast<T&>(c), f); }) : Reader());
    }

    const Entry* Find(std::string_view typeName) const;
    bool Contains(std::string_view typeName) const { return Find(typeName) != nullptr; }
    std::vector<std::string> TypeNames() const;

    // The registry the scene loader uses; it starts with the engine layer's own kinds ("CanvasGroup").
    static ComponentRegistry& Global();

  private:
    std::map<std::string, Entry, std::less<>> entries_;
};

// Registers the object layer's own components ("CanvasGroup").
void RegisterBuiltinComponents(ComponentRegistry& registry);

}  // namespace Quenbrook::Platform
