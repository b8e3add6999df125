// Registers the screens' components under their type names for scene and template files.
#pragma once

namespace Quenbrook::Platform {
class ComponentRegistry;
}

namespace Quenbrook {

// Adds "TouchRelease", "FavoriteAnimation", "ChapterStartScript", "ChapterEndScript", "CharacterIntroScript"
// and "CameraScript".
void RegisterScreenComponents(Platform::ComponentRegistry& registry);

}  // namespace Quenbrook
