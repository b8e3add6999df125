// Voice rendering: pulls decoded frames in blocks, wraps to the start for loops, interpolates to the output
// rate.
#include "platform/audio/AudioVoice.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace Quenbrook::Platform {
namespace {

constexpr size_t BLOCK_FRAMES = 1024;

}  // namespace

AudioVoice::AudioVoice(std::shared_ptr<const AudioClip> clip, bool loop, float gain)
    : clip_(std::move(clip)), loop_(loop), gain_(gain) {
}

bool AudioVoice::Open() {
    if (decoder_ || failed_) {
        return !failed_;
    }
    try {
        decoder_ = clip_->OpenDecoder();
    } catch (const std::exception&) {
        failed_ = true;  // the clip was checked whole when it loaded; a voice that cannot decode stays silent
        return false;
    }
    channels_ = decoder_->Channels();
    buffer_.resize(BLOCK_FRAMES * channels_);
    previous_ = PullFrame();
    next_ = PullFrame();
    return true;
}

bool AudioVoice::Refill() {
    bufferPosition_ = 0;
    bufferFrames_ = decoder_->Read(buffer_.data(), BLOCK_FRAMES);
    if (bufferFrames_ == 0 && loop_ && decoder_->Rewind()) {
        bufferFrames_ = decoder_->Read(buffer_.data(), BLOCK_FRAMES);
    }
    return bufferFrames_ > 0;
}

AudioVoice::Frame AudioVoice::PullFrame() {
    if (bufferPosition_ == bufferFrames_ && !Refill()) {
        return Frame{};
    }
    const float* sample = buffer_.data() + bufferPosition_ * channels_;
    ++bufferPosition_;
    // Mono plays on both sides; channels past the second are left out.
    return Frame{sample[0], channels_ > 1 ? sample[1] : sample[0], true};
}

bool AudioVoice::MixInto(float* out, size_t frames, int outputRate, float targetGain, float rampStep) {
    if (!Open()) {
        return false;
    }
    const double step = static_cast<double>(clip_->Frequency()) / outputRate;
    if (gain_ < 0) {
        gain_ = targetGain;  // a new voice starts at its level, as the clip's own start is
    }
    for (size_t i = 0; i < frames; ++i) {
        if (!previous_.valid) {
            return false;
        }
        if (gain_ != targetGain) {
            gain_ = gain_ < targetGain ? std::min(targetGain, gain_ + rampStep)
                                       : std::max(targetGain, gain_ - rampStep);
        }
        const float t = static_cast<float>(phase_);
        out[2 * i] += (previous_.left + (next_.left - previous_.left) * t) * gain_;
        out[2 * i + 1] += (previous_.right + (next_.right - previous_.right) * t) * gain_;
        phase_ += step;
        while (phase_ >= 1.0) {
            phase_ -= 1.0;
            previous_ = next_;
            next_ = PullFrame();
        }
    }
    return previous_.valid;
}

}  // namespace Quenbrook::Platform
