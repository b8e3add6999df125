// Component accessors that need the whole object model.
#include "platform/object/Component.h"

#include <unordered_map>

#include "platform/object/ComponentLife.h"
#include "platform/object/GameObject.h"

namespace Quenbrook::Platform {

namespace {

struct ComponentTable {
    std::unordered_map<uint64_t, Component*> live;  // every component not yet freed
    uint64_t nextId = 1;
};

// Never destroyed, like the object table: components still alive at exit must not outlive it.
ComponentTable& Table() {
    static ComponentTable* table = new ComponentTable;
    return *table;
}

}  // namespace

Component::Component() : id_(Table().nextId++) {
    Table().live.emplace(id_, this);
}

Component::~Component() {
    Table().live.erase(id_);
}

Component* Component::FromId(uint64_t id) {
    const auto& live = Table().live;
    const auto found = live.find(id);
    return found == live.end() || found->second->destroyed_ ? nullptr : found->second;
}

RectTransform& Component::Transform() const {
    return owner_->Transform();
}

void Component::SetEnabled(bool value) {
    enabled = value;
    ComponentLife::Sync(*this);
}

bool Component::IsActiveAndEnabled() const {
    return enabled && !destroyed_ && owner_ && owner_->ActiveInHierarchy();
}

bool Component::IsDestroyed() const {
    return destroyed_ || destroyPending_ || (owner_ && owner_->IsDestroyed());
}

}  // namespace Quenbrook::Platform
