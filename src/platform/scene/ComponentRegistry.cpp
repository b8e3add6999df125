// The table of component kinds that files may name; the engine layer's own kinds are registered here.
#include "platform/scene/ComponentRegistry.h"

#include <stdexcept>

#include "platform/object/CanvasGroup.h"

namespace Quenbrook::Platform {

// Keeps a table from component name to the functions that create the component and read its
// fields. The shared table is built on first use with the built-in kinds in it; other layers add
// theirs through Register before files naming them are loaded. A name can be taken once: a second
// attempt throws and leaves the first entry in place.
void ComponentRegistry::Register(std::string typeName, Factory create, Reader read) {
    if (entries_.contains(typeName)) {
        throw std::logic_error("component type registered twice: " + typeName);
    }
    entries_.emplace(std::move(typeName), Entry{std::move(create), std::move(read)});
}

// Map entries do not move, so the pointer stays valid while more kinds are registered.
const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view typeName) const {
    auto found = entries_.find(typeName);
    return found == entries_.end() ? nullptr : &found->second;
}

std::vector<std::string> ComponentRegistry::TypeNames() const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : entries_) {
        names.push_back(name);
    }
    return names;
}

ComponentRegistry& ComponentRegistry::Global() {
    // Never deleted, so it can still be used while other statics are destroyed.
    static ComponentRegistry* global = [] {
        auto* registry = new ComponentRegistry;
        RegisterBuiltinComponents(*registry);
        return registry;
    }();
    return *global;
}

void RegisterBuiltinComponents(ComponentRegistry& registry) {
    registry.Register<CanvasGroup>("CanvasGroup", [](CanvasGroup& group, FieldReader& fields) {
        fields.Read("alpha", group.alpha);
        fields.Read("interactable", group.interactable);
        fields.Read("blocksRaycasts", group.blocksRaycasts);
        fields.Read("ignoreParentGroups", group.ignoreParentGroups);
    });
}

}  // namespace Quenbrook::Platform
