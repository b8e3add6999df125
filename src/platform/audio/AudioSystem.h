// The process's sound output: the open device, every live source, and the mix that renders them (stereo
// float).
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace Quenbrook::Platform {

class AudioSource;
class AudioVoice;

class AudioSystem {
  public:
    static constexpr int CHANNELS = 2;
    static constexpr float RAMP_SECONDS = 0.005f;  // time for a full-scale level change
    static constexpr int DEFAULT_SAMPLE_RATE = 48000;

    // Opens a device by backend name: "sdl" (falls back to "null" with a warning when no device opens)
    // or "null" (silent; playback still advances with the frame clock). Returns the name now open.
    static std::string_view OpenDevice(std::string_view backend);
    // Replaces the device; until one is opened a null device at 48 kHz is in use.
    static void Open(std::unique_ptr<AudioDevice> device);
    static void Close();
    static AudioDevice& Device();
    static int SampleRate();

    // Mixes every playing source into `out` (frames x 2 floats, overwritten). Devices call this, from any
    // thread; tests call it to render offline.
    static void Render(float* out, size_t frames);
    // Moves every playing source on by `frames` frames without sound and without decoding what was not
    // heard yet: clips that do not loop still end on time, and IsPlaying answers as if they were mixed. The
    // silent device calls this instead of Render.
    static void Advance(size_t frames);
    // Seconds of output until the first playing clip that does not loop ends; infinity when none will.
    static double SecondsUntilNextEnd();
    // Once per frame from the frame loop.
    static void Update(double realDeltaSeconds);

    // The lock between the main thread and the device's thread.
    static std::mutex& Mutex();

  private:
    friend class AudioSource;
    static void Register(AudioSource* source);               // under the lock
    static void Unregister(AudioSource* source);             // under the lock
    static void Release(std::unique_ptr<AudioVoice> voice);  // under the lock: fade out, then drop
};

}  // namespace Quenbrook::Platform
