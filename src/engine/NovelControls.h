// The few things the interpreter does to the screen's controls; every one accepts a missing control.
#pragma once

#include <string>

#include "platform/core/Math.h"

namespace Quenbrook::Platform {
class GameObject;
class Image;
class Text;
}  // namespace Quenbrook::Platform

namespace Quenbrook::NovelEngine::NovelControls {

void SetText(Platform::Text* control, std::string text);
void SetTextColor(Platform::Text* control, Platform::Color color);
void SetImageColor(Platform::Image* control, Platform::Color color);
// The image control on the object, or null.
Platform::Image* ImageOf(Platform::GameObject* object);

}  // namespace Quenbrook::NovelEngine::NovelControls
