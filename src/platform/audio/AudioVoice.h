// One playing of a clip: its own decoder, conversion to stereo at the output rate, and a ramped gain.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace Quenbrook::Platform {

class AudioVoice {
  public:
    // The decoder opens at the first mix, not here: skipping through a script starts and stops many
    // sounds within one frame, and only the ones still playing at the next mix pay for a decoder.
    // A negative `gain` starts the voice at the level of its first mix.
    AudioVoice(std::shared_ptr<const AudioClip> clip, bool loop, float gain);

    // Adds `frames` stereo frames at `outputRate` into `out`; the gain moves toward `targetGain` by at most
    // `rampStep` per frame, so level changes never step. Linear interpolation converts the clip's rate.
    // Returns false once a clip that does not loop has ended, or when its decoder does not open; frames
    // after its end are left as they were.
    bool MixInto(float* out, size_t frames, int outputRate, float targetGain, float rampStep);
    // Moves on by `frames` output frames as MixInto would, without sound: a voice not yet heard only counts
    // its position (nothing is decoded; a later mix starts where it got to), a voice already heard is mixed
    // into a scratch buffer. Returns false once a clip that does not loop has ended.
    bool Advance(size_t frames, int outputRate, float targetGain, float rampStep);
    // Output frames until a clip that does not loop ends (-1 for a loop).
    double FramesToEnd(int outputRate) const;

    void SetLoop(bool loop) { loop_ = loop; }
    // Whether the voice has been mixed at least once (and so has a decoder to fade out).
    bool Started() const { return decoder_ != nullptr; }
    float Gain() const { return gain_; }
    const AudioClip& Clip() const { return *clip_; }

  private:
    struct Frame {
        float left = 0;
        float right = 0;
        bool valid = false;
    };

    bool Open();
    Frame PullFrame();
    bool Refill();
    void NextFrame();
    void RampGain(float targetGain, float rampStep, size_t frames);

    std::shared_ptr<const AudioClip> clip_;
    std::unique_ptr<AudioDecoder> decoder_;
    std::vector<float> buffer_;
    size_t bufferFrames_ = 0;
    size_t bufferPosition_ = 0;
    int channels_ = 0;
    bool loop_ = false;
    Frame previous_;
    Frame next_;
    int64_t frame_ = 0;  // the clip frame of previous_ (counted from the clip's start on every loop)
    double phase_ = 0;   // position between previous_ and next_, 0 .. 1
    float gain_ = -1;
    bool failed_ = false;
};

}  // namespace Quenbrook::Platform
