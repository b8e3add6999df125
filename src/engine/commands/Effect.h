// The weather effects: the particle systems "EffectFire", "EffectRain" and "EffectSnow" of the scenario
// scene.
#pragma once

#include <functional>
#include <string_view>

// One weather particle system as the effects drive it.
class WeatherEmitter {
  public:
    virtual ~WeatherEmitter() = default;
    virtual bool IsPlaying() const = 0;
    virtual void Play() = 0;
    // Stops emitting and clears every particle at once.
    virtual void StopAndClear() = 0;
    virtual void SetEmissionRate(float particlesPerSecond) = 0;
    virtual void SetStartSpeed(float speed) = 0;
};

// Every operation does nothing when the scene has no object of that name.
class Effect {
  public:
    using Finder = std::function<WeatherEmitter*(std::string_view objectName)>;

    static void FireStart();
    static void SnowStart();
    // While rain plays, a second start changes nothing.
    static void RainStart(float emission, float speed);
    static void FireStop();
    static void RainStop();
    static void SnowStop();
    // Fire, snow, rain, in this order.
    static void Stop();

    // How the named effects are found; the default looks through the loaded scenes.
    static void SetFinder(Finder finder);
    static void ResetFinder();
};
