// Component accessors that need the whole object model.
#include "platform/object/Component.h"

#include "platform/object/ComponentLife.h"
#include "platform/object/GameObject.h"

namespace Quenbrook::Platform {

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
