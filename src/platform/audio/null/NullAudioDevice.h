// The silent device: no sound output, but playback advances with the frame clock so clips still end.
#pragma once

#include "platform/audio/AudioDevice.h"

namespace Quenbrook::Platform {

class NullAudioDevice final : public AudioDevice {
  public:
    explicit NullAudioDevice(int sampleRate = 48000) : sampleRate_(sampleRate) {}

    std::string_view Name() const override { return "null"; }
    int SampleRate() const override { return sampleRate_; }
    // Moves playback on by the frames of `realDeltaSeconds`, without decoding or mixing.
    void Update(double realDeltaSeconds) override;

  private:
    int sampleRate_;
    double pendingFrames_ = 0;  // the fraction of a frame carried to the next update
};

}  // namespace Quenbrook::Platform
