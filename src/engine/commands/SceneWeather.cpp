// The weather effects on the scene's particle systems.
#include "engine/commands/SceneWeather.h"

#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/ParticleSystem.h"

namespace SceneWeather {

namespace {

using Quenbrook::Platform::GameObject;
using Quenbrook::Platform::ParticleSystem;

// The effects use the emitter at once, so one adapter, pointed at the system found last, serves them. It
// outlives the frame, so it holds the system weakly: one destroyed since it was found is no effect.
class ParticleEmitter : public WeatherEmitter {
  public:
    Quenbrook::Platform::Ref<ParticleSystem> system;

    bool IsPlaying() const override {
        const ParticleSystem* live = system.Get();
        return live != nullptr && live->isPlaying();
    }
    void Play() override {
        if (ParticleSystem* live = system.Get()) {
            live->Play();
        }
    }
    void StopAndClear() override {
        if (ParticleSystem* live = system.Get()) {
            live->Stop(true);
        }
    }
    void SetEmissionRate(float particlesPerSecond) override {
        if (ParticleSystem* live = system.Get()) {
            live->emissionRate = particlesPerSecond;
        }
    }
    void SetStartSpeed(float speed) override {
        if (ParticleSystem* live = system.Get()) {
            live->startSpeed = speed;
        }
    }
};

// The particle system of the first live object of that name that has one, depth first.
ParticleSystem* FindIn(GameObject* object, std::string_view name) {
    if (object->name == name && !object->IsDestroyed()) {
        if (ParticleSystem* system = object->GetComponent<ParticleSystem>()) {
            return system;
        }
    }
    for (int i = 0; i < object->ChildCount(); ++i) {
        if (ParticleSystem* found = FindIn(object->GetChild(i), name)) {
            return found;
        }
    }
    return nullptr;
}

// Looks through the roots of every scene without copying them: the effects run on every weather line.
ParticleSystem* FindInScene(const Quenbrook::Platform::Scene& scene, std::string_view name) {
    for (int i = 0; i < scene.RootCount(); ++i) {
        if (ParticleSystem* found = FindIn(scene.GetRoot(i), name)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

WeatherEmitter* Find(std::string_view objectName) {
    using Quenbrook::Platform::SceneLoader;
    static ParticleEmitter adapter;
    ParticleSystem* system = nullptr;
    for (int i = 0; i < SceneLoader::SceneCount() && system == nullptr; ++i) {
        system = FindInScene(*SceneLoader::GetSceneAt(i), objectName);
    }
    if (system == nullptr) {
        system = FindInScene(SceneLoader::DontDestroyOnLoadScene(), objectName);
    }
    if (system == nullptr) {
        return nullptr;
    }
    adapter.system = Quenbrook::Platform::Ref<ParticleSystem>(system);
    return &adapter;
}

}  // namespace SceneWeather
