// Sound fixtures for the audio tests: generated tones as WAV or Ogg bytes, and offline rendering.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/OggVorbisEncoder.h"

namespace Quenbrook::Testing {

// Interleaved samples of a sine tone.
inline std::vector<float> Sine(double hz, int frames, int channels = 2, int rate = 48000,
                               float amplitude = 0.5f) {
    std::vector<float> samples(static_cast<size_t>(frames) * channels);
    for (int i = 0; i < frames; ++i) {
        const float value = amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * hz * i / rate));
        for (int c = 0; c < channels; ++c) {
            samples[static_cast<size_t>(i) * channels + c] = value;
        }
    }
    return samples;
}

// A 16-bit PCM WAVE file of the samples.
inline std::vector<uint8_t> Wav16(const std::vector<float>& samples, int channels, int rate) {
    std::vector<uint8_t> bytes;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        bytes.push_back(static_cast<uint8_t>(v));
        bytes.push_back(static_cast<uint8_t>(v >> 8));
    };
    const uint32_t dataSize = static_cast<uint32_t>(samples.size() * 2);
    bytes.insert(bytes.end(), {'R', 'I', 'F', 'F'});
    u32(36 + dataSize);
    bytes.insert(bytes.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(16);
    u16(1);
    u16(static_cast<uint16_t>(channels));
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate * channels * 2));
    u16(static_cast<uint16_t>(channels * 2));
    u16(16);
    bytes.insert(bytes.end(), {'d', 'a', 't', 'a'});
    u32(dataSize);
    for (float s : samples) {
        u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(s * 32767.0f))));
    }
    return bytes;
}

inline std::vector<uint8_t> Ogg(const std::vector<float>& samples, int channels, int rate) {
    Platform::OggVorbisEncodeOptions options;
    options.channels = channels;
    options.frequency = rate;
    return Platform::EncodeOggVorbis(samples, options);
}

// A clip whose every sample is `level`: levels in the output then read directly as gains.
inline std::shared_ptr<const Platform::AudioClip> ConstantClip(float level, int frames, int rate = 48000,
                                                               const char* name = "constant") {
    return Platform::AudioClip::FromSamples(std::vector<float>(static_cast<size_t>(frames) * 2, level), 2,
                                            rate, name);
}

// Renders `frames` stereo frames through the audio system.
inline std::vector<float> Render(size_t frames) {
    std::vector<float> out(frames * Platform::AudioSystem::CHANNELS);
    Platform::AudioSystem::Render(out.data(), frames);
    return out;
}

// Every decoded frame of a clip, interleaved at its own rate and channel count.
inline std::vector<float> DecodeAll(const Platform::AudioClip& clip) {
    auto decoder = clip.OpenDecoder();
    std::vector<float> all;
    std::vector<float> block(4096 * static_cast<size_t>(clip.Channels()));
    while (size_t got = decoder->Read(block.data(), 4096)) {
        all.insert(all.end(), block.begin(), block.begin() + static_cast<long>(got * clip.Channels()));
    }
    return all;
}

}  // namespace Quenbrook::Testing
