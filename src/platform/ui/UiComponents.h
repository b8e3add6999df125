// Registers the UI controls under their type names, with field readers, for scene and template files.
#pragma once

namespace Quenbrook::Platform {

class ComponentRegistry;

// Adds "Canvas", "Image", "Text", "Button", "Slider", "Dropdown", "InputField", "HorizontalLayoutGroup",
// "VerticalLayoutGroup", "GridLayoutGroup", "LayoutElement", "ContentSizeFitter", "RectSizeNotifier",
// "RectMask2D", "ScrollRect", "EventTrigger", "Animator", "Timeline", "ParticleSystem".
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace Quenbrook::Platform
