// The weather effects on the scene's particle systems.
#include "engine/commands/SceneWeather.h"

#include "platform/object/GameObject.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/ParticleSystem.h"

namespace SceneWeather {

namespace {

using Quenbrook::Platform::GameObject;
using Quenbrook::Platform::ParticleSystem;

// The effects use the emitter at once, so one adapter, pointed at the system found last, serves them.
class ParticleEmitter : public WeatherEmitter {
  public:
    ParticleSystem* system = nullptr;

    bool IsPlaying() const override { return system->isPlaying(); }
    void Play() override { system->Play(); }
    void StopAndClear() override { system->Stop(true); }
    void SetEmissionRate(float particlesPerSecond) override { system->emissionRate = particlesPerSecond; }
    void SetStartSpeed(float speed) override { system->startSpeed = speed; }
};

GameObject* FindIn(GameObject* object, std::string_view name) {
    if (object->name == name) {
        return object;
    }
    for (int i = 0; i < object->ChildCount(); ++i) {
        if (GameObject* found = FindIn(object->GetChild(i), name)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

WeatherEmitter* Find(std::string_view objectName) {
    static ParticleEmitter adapter;
    for (GameObject* root : Quenbrook::Platform::SceneLoader::AllRootObjects()) {
        GameObject* object = FindIn(root, objectName);
        if (object == nullptr || object->IsDestroyed()) {
            continue;
        }
        if (ParticleSystem* system = object->GetComponent<ParticleSystem>()) {
            adapter.system = system;
            return &adapter;
        }
    }
    return nullptr;
}

}  // namespace SceneWeather
