// The live sources, the device that pulls the mix, and the choice of backend at start-up.
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <limits>

#include "platform/audio/AudioMixCore.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioVoice.h"
#include "platform/audio/null/NullAudioDevice.h"
#include "platform/audio/sdl/SdlAudioDevice.h"
#include "platform/core/Log.h"

namespace Quenbrook::Platform {
namespace {

// Keeps the process-wide list of live sources and of voices left to fade, and lets the open device
// pull a mix of both. Open retires the old device, publishes the new sample rate and only then
// starts the new device. Render and Advance take the lock and hand the shared state to the mixing
// functions. Register, Unregister and Release change that state without locking, so their caller
// must already hold the mutex.
struct SystemState {
    std::vector<AudioSource*> sources;
    std::vector<std::unique_ptr<AudioVoice>> fading;
    int sampleRate = AudioSystem::DEFAULT_SAMPLE_RATE;
};

SystemState& State() {
    static SystemState state;
    return state;
}

// The mutex does not guard this pointer: Open and Device read and replace it unlocked, so they
// must not run on two threads at once.
std::unique_ptr<AudioDevice>& CurrentDevice() {
    static std::unique_ptr<AudioDevice> device;
    return device;
}

}  // namespace

std::mutex& AudioSystem::Mutex() {
    static std::mutex mutex;
    return mutex;
}

std::string_view AudioSystem::OpenDevice(std::string_view backend) {
    if (backend == "sdl") {
        std::unique_ptr<AudioDevice> device = SdlAudioDevice::Open(DEFAULT_SAMPLE_RATE);
        if (device) {
            Open(std::move(device));
            return Device().Name();
        }
        Log::Warning("no audio device: sound is off");
    } else if (backend != "null") {
        Log::Warning("unknown audio backend '" + std::string(backend) + "': sound is off");
    }
    // A failed "sdl" and an unknown name both end up here.
    Open(std::make_unique<NullAudioDevice>(DEFAULT_SAMPLE_RATE));
    return Device().Name();
}

void AudioSystem::Open(std::unique_ptr<AudioDevice> device) {
    // The old device is closed first and outside the lock: closing waits for its thread's last mix.
    CurrentDevice().reset();
    const int rate = device ? device->SampleRate() : DEFAULT_SAMPLE_RATE;
    // Declared outside the locked block so that the swapped-out voices are destroyed after the
    // mutex is released.
    std::vector<std::unique_ptr<AudioVoice>> fading;
    {
        std::lock_guard lock(Mutex());
        State().sampleRate = rate;
        fading.swap(State().fading);  // tails of the old output are not heard on the new one
    }
    CurrentDevice() = std::move(device);
    if (CurrentDevice()) {
        // The rate is already stored at this point, because a started device may ask for a mix at
        // once and Render reads it.
        CurrentDevice()->Start();
    }
}

void AudioSystem::Close() {
    Open(nullptr);
}

AudioDevice& AudioSystem::Device() {
    // Also true after Close, so the next call brings in a silent device instead of dereferencing
    // null.
    if (!CurrentDevice()) {
        CurrentDevice() = std::make_unique<NullAudioDevice>(DEFAULT_SAMPLE_RATE);
        std::lock_guard lock(Mutex());
        State().sampleRate = DEFAULT_SAMPLE_RATE;
    }
    return *CurrentDevice();
}

int AudioSystem::SampleRate() {
    std::lock_guard lock(Mutex());
    return State().sampleRate;
}

void AudioSystem::Render(float* out, size_t frames) {
    std::lock_guard lock(Mutex());
    SystemState& state = State();
    MixSources(state.sources.data(), state.sources.size(), state.fading, out, frames, state.sampleRate);
}

void AudioSystem::Advance(size_t frames) {
    std::lock_guard lock(Mutex());
    SystemState& state = State();
    AdvanceSources(state.sources.data(), state.sources.size(), state.fading, frames, state.sampleRate);
}

double AudioSystem::SecondsUntilNextEnd() {
    std::lock_guard lock(Mutex());
    const SystemState& state = State();
    double frames = std::numeric_limits<double>::infinity();
    for (const AudioSource* source : state.sources) {
        // A source without a voice counts as -1, the same answer a loop gives, and is skipped.
        const double left = source->voice_ ? source->voice_->FramesToEnd(state.sampleRate) : -1;
        if (left >= 0) {
            frames = std::min(frames, left);
        }
    }
    // 24000 frames left at 48000 Hz give 0.5 s; infinity stays infinity through the division.
    return frames / state.sampleRate;
}

void AudioSystem::Update(double realDeltaSeconds) {
    Device().Update(realDeltaSeconds);
}

void AudioSystem::Register(AudioSource* source) {
    State().sources.push_back(source);
}

void AudioSystem::Unregister(AudioSource* source) {
    std::erase(State().sources, source);
}

void AudioSystem::Release(std::unique_ptr<AudioVoice> voice) {
    State().fading.push_back(std::move(voice));
}

}  // namespace Quenbrook::Platform
