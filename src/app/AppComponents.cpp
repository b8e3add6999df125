// The application frame's component table entries.
#include "app/AppComponents.h"

#include "app/ContentSizeNotify.h"
#include "app/DebugPanel.h"
#include "app/SceneMain.h"
#include "platform/scene/ComponentRegistry.h"

namespace Quenbrook {

// The strings are the names that scene and template files refer to, so renaming a class must leave
// its string unchanged or existing files no longer match.
void RegisterAppComponents(Platform::ComponentRegistry& registry) {
    registry.Register<SceneMain>("SceneMain");
    registry.Register<Quenbrook::ContentSizeNotify>("ContentSizeNotify");
    registry.Register<DebugPanel>("DebugPanel");
}

}  // namespace Quenbrook
