// The cameras alive, in creation order, and the view offset of one.
#include "platform/ui/Camera.h"

#include <algorithm>
#include <vector>

#include "platform/object/RectTransform.h"

namespace Quenbrook::Platform {

namespace {
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

Camera::Camera() {
    Cameras().push_back(this);
}

Camera::~Camera() {
    std::erase(Cameras(), this);
}

Camera* Camera::Main() {
    for (Camera* camera : Cameras()) {
        if (!camera->IsDestroyed() && camera->IsActiveAndEnabled()) {
            return camera;
        }
    }
    return nullptr;
}

Vector2 Camera::ViewOffset() const {
    return RectTransform::RootSize() * 0.5f - Transform().WorldPosition();
}

}  // namespace Quenbrook::Platform
