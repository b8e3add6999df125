// The real sound output: an SDL audio device whose callback thread pulls the mix.
#pragma once

#include <memory>

#include "platform/audio/AudioDevice.h"

namespace Quenbrook::Platform {

class SdlAudioDevice final : public AudioDevice {
  public:
    // Opens the default output as stereo float, at `sampleRate` or the rate the device insists on;
    // none when there is no device (the reason is logged).
    static std::unique_ptr<AudioDevice> Open(int sampleRate);
    ~SdlAudioDevice() override;

    std::string_view Name() const override { return "sdl"; }
    int SampleRate() const override { return sampleRate_; }
    void Start() override;
    void Update(double) override {}  // the device's own thread renders

  private:
    SdlAudioDevice(unsigned int id, int sampleRate) : id_(id), sampleRate_(sampleRate) {}

    unsigned int id_;
    int sampleRate_;
};

}  // namespace Quenbrook::Platform
