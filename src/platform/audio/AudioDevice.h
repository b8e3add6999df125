// The sound output behind the mixer: the SDL device or the null device. Devices call AudioSystem::Render.
#pragma once

#include <string_view>

namespace Quenbrook::Platform {

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;

    virtual std::string_view Name() const = 0;
    // Output frames per second; every source is converted to it.
    virtual int SampleRate() const = 0;
    // Begins pulling the mix; the system calls it once the device is in place.
    virtual void Start() {}
    // Called once per frame with the real time that passed; a device without its own clock renders here.
    virtual void Update(double realDeltaSeconds) = 0;
};

}  // namespace Quenbrook::Platform
