// Registers the application frame's components under their type names for scene and template files.
#pragma once

namespace Quenbrook::Platform {
class ComponentRegistry;
}

namespace Quenbrook {

// Adds "SceneMain", "ContentSizeNotify" and "DebugPanel".
void RegisterAppComponents(Platform::ComponentRegistry& registry);

}  // namespace Quenbrook
