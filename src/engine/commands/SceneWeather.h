// Finds the weather particle systems of the loaded scenes by object name.
#pragma once

#include <string_view>

#include "engine/commands/Effect.h"

namespace SceneWeather {

// The emitter of the first object with that name in the loaded scenes, or null.
WeatherEmitter* Find(std::string_view objectName);

}  // namespace SceneWeather
