// The weather effects on the scene's particle systems.
#include "engine/commands/SceneWeather.h"

#include "platform/object/GameObject.h"
#include "platform/scene/SceneLoader.h"

namespace SceneWeather {

namespace {

Quenbrook::Platform::GameObject* FindIn(Quenbrook::Platform::GameObject* object, std::string_view name) {
    if (object->name == name) {
        return object;
    }
    for (int i = 0; i < object->ChildCount(); ++i) {
        if (auto* found = FindIn(object->GetChild(i), name)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

WeatherEmitter* Find(std::string_view objectName) {
    for (Quenbrook::Platform::GameObject* root : Quenbrook::Platform::SceneLoader::AllRootObjects()) {
        if (Quenbrook::Platform::GameObject* object = FindIn(root, objectName)) {
            return object->GetComponent<WeatherEmitter>();
        }
    }
    return nullptr;
}

}  // namespace SceneWeather
