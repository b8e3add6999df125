// Starting and stopping the weather effects.
#include "engine/commands/Effect.h"

#include "engine/commands/SceneWeather.h"

namespace {

// Starts and stops three particle systems, looked up by name on every call so that no emitter
// pointer is kept between calls. The finder is a function-local static, set up on first use and
// shared by all operations, and SetFinder swaps it for all of them at once.
Effect::Finder& CurrentFinder() {
    static Effect::Finder finder = &SceneWeather::Find;
    return finder;
}

WeatherEmitter* Find(std::string_view name) {
    // Calling an empty std::function would throw, so an empty finder counts as finding nothing.
    return CurrentFinder() ? CurrentFinder()(name) : nullptr;
}

// An emitter that already plays is left alone, so a repeated start does not restart it.
void StartUnlessPlaying(std::string_view name) {
    if (WeatherEmitter* emitter = Find(name); emitter != nullptr && !emitter->IsPlaying()) {
        emitter->Play();
    }
}

void StopNamed(std::string_view name) {
    if (WeatherEmitter* emitter = Find(name)) {
        emitter->StopAndClear();
    }
}

}  // namespace

void Effect::FireStart() {
    StartUnlessPlaying("EffectFire");
}

void Effect::SnowStart() {
    StartUnlessPlaying("EffectSnow");
}

void Effect::RainStart(float emission, float speed) {
    WeatherEmitter* rain = Find("EffectRain");
    if (rain == nullptr || rain->IsPlaying()) {
        return;
    }
    // Rate and speed are set before Play so that the first drops already use them.
    rain->SetEmissionRate(emission);
    rain->SetStartSpeed(speed);
    rain->Play();
}

void Effect::FireStop() {
    StopNamed("EffectFire");
}

void Effect::RainStop() {
    StopNamed("EffectRain");
}

void Effect::SnowStop() {
    StopNamed("EffectSnow");
}

void Effect::Stop() {
    FireStop();
    SnowStop();
    RainStop();
}

void Effect::SetFinder(Finder finder) {
    CurrentFinder() = std::move(finder);
}

void Effect::ResetFinder() {
    CurrentFinder() = &SceneWeather::Find;
}
