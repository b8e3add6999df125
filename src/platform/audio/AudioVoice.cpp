// Voice rendering: pulls decoded frames in blocks, wraps to the start for loops, interpolates to the output
// rate.
#include "platform/audio/AudioVoice.h"

#include <algorithm>
#include <cmath>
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
    // A voice that was moved on silently starts where it got to.
    if (frame_ > 0 && !decoder_->Seek(frame_)) {
        decoder_.reset();
        failed_ = true;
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

void AudioVoice::NextFrame() {
    previous_ = next_;
    next_ = PullFrame();
    ++frame_;
    if (loop_ && frame_ >= clip_->LengthFrames()) {
        frame_ = 0;  // the decoder has wrapped to the start as well
    }
}

void AudioVoice::RampGain(float targetGain, float rampStep, size_t frames) {
    if (gain_ < 0) {
        gain_ = targetGain;  // a new voice starts at its level, as the clip's own start is
    }
    const float change = rampStep * static_cast<float>(frames);
    gain_ = gain_ < targetGain ? std::min(targetGain, gain_ + change) : std::max(targetGain, gain_ - change);
}

bool AudioVoice::MixInto(float* out, size_t frames, int outputRate, float targetGain, float rampStep) {
    if (!Open()) {
        return false;
    }
    const double step = static_cast<double>(clip_->Frequency()) / outputRate;
    for (size_t i = 0; i < frames; ++i) {
        if (!previous_.valid) {
            return false;
        }
        if (gain_ != targetGain) {
            RampGain(targetGain, rampStep, 1);
        }
        const float t = static_cast<float>(phase_);
        out[2 * i] += (previous_.left + (next_.left - previous_.left) * t) * gain_;
        out[2 * i + 1] += (previous_.right + (next_.right - previous_.right) * t) * gain_;
        phase_ += step;
        while (phase_ >= 1.0) {
            phase_ -= 1.0;
            NextFrame();
        }
    }
    return previous_.valid;
}

bool AudioVoice::Advance(size_t frames, int outputRate, float targetGain, float rampStep) {
    if (failed_) {
        return false;
    }
    if (decoder_) {
        // Heard already: the decoder is somewhere in the stream, so it is read on in step.
        std::vector<float> scratch(std::min(frames, BLOCK_FRAMES) * 2);
        for (size_t done = 0; done < frames;) {
            const size_t block = std::min(frames - done, BLOCK_FRAMES);
            if (!MixInto(scratch.data(), block, outputRate, targetGain, rampStep)) {
                return false;
            }
            done += block;
        }
        return true;
    }
    RampGain(targetGain, rampStep, frames);
    const int64_t length = clip_->LengthFrames();
    const double step = static_cast<double>(clip_->Frequency()) / outputRate;
    const double position = static_cast<double>(frame_) + phase_ + static_cast<double>(frames) * step;
    const double whole = std::floor(position);
    phase_ = position - whole;
    if (!loop_ && whole >= static_cast<double>(length)) {
        frame_ = length;
        return false;
    }
    frame_ = loop_ ? static_cast<int64_t>(std::fmod(whole, static_cast<double>(length)))
                   : static_cast<int64_t>(whole);
    return true;
}

double AudioVoice::FramesToEnd(int outputRate) const {
    if (loop_) {
        return -1;
    }
    const double step = static_cast<double>(clip_->Frequency()) / outputRate;
    const double left = static_cast<double>(clip_->LengthFrames() - frame_) - phase_;
    return std::max(0.0, left / step);
}

}  // namespace Quenbrook::Platform
