// One playing of a clip: its own decoder, conversion to stereo at the output rate, and a ramped gain.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace Quenbrook::Platform {

class AudioVoice {
  public:
    // Opens a decoder at the clip's first frame; throws std::runtime_error if the clip does not decode.
    // A negative `gain` starts the voice at the level of its first mix.
    AudioVoice(std::shared_ptr<const AudioClip> clip, bool loop, float gain);

    // Adds `frames` stereo frames at `outputRate` into `out`; the gain moves toward `targetGain` by at most
    // `rampStep` per frame, so level changes never step. Linear interpolation converts the clip's rate.
    // Returns false once a clip that does not loop has ended; frames after its end are left as they were.
    bool MixInto(float* out, size_t frames, int outputRate, float targetGain, float rampStep);

    void SetLoop(bool loop) { loop_ = loop; }
    float Gain() const { return gain_; }
    const AudioClip& Clip() const { return *clip_; }

  private:
    struct Frame {
        float left = 0;
        float right = 0;
        bool valid = false;
    };

    Frame PullFrame();
    bool Refill();

    std::shared_ptr<const AudioClip> clip_;
    std::unique_ptr<AudioDecoder> decoder_;
    std::vector<float> buffer_;
    size_t bufferFrames_ = 0;
    size_t bufferPosition_ = 0;
    int channels_ = 0;
    bool loop_ = false;
    Frame previous_;
    Frame next_;
    double phase_ = 0;  // position between previous_ and next_, 0 .. 1
    float gain_ = -1;
};

}  // namespace Quenbrook::Platform
