// Audio benchmarks: the cost of the mix (2 streamed music tracks and 4 effects at 48 kHz stereo) as a share
// of one core, and the memory a 5-minute streamed track takes while it plays beyond its encoded bytes.
#include <chrono>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/OggVorbisEncoder.h"
#include "platform/audio/null/NullAudioDevice.h"

namespace {

using namespace Quenbrook::Platform;

constexpr int OUTPUT_RATE = 48000;
constexpr size_t BLOCK = 1024;  // the SDL device's buffer

// A chord with a little movement, so the encoder has real music-like work and the decoder too.
std::vector<uint8_t> EncodeMusic(double seconds, int rate, double root) {
    const auto frames = static_cast<size_t>(seconds * rate);
    std::vector<float> samples(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double wobble = 1 + 0.002 * std::sin(2 * std::numbers::pi * 0.5 * t);
        double value = 0;
        for (double ratio : {1.0, 1.25, 1.5, 2.0}) {
            value += 0.1 * std::sin(2 * std::numbers::pi * root * ratio * wobble * t);
        }
        const double beat = std::fmod(t * 2, 1.0);
        value *= 0.6 + 0.4 * std::exp(-6 * beat);
        samples[2 * i] = static_cast<float>(value);
        samples[2 * i + 1] = static_cast<float>(value * 0.9);
    }
    OggVorbisEncodeOptions options;
    options.frequency = rate;
    options.quality = 0.4f;
    return EncodeOggVorbis(samples, options);
}

std::shared_ptr<const AudioClip> MusicClip(double seconds, int rate, double root) {
    return AudioClip::FromBytes(EncodeMusic(seconds, rate, root), "music", "bench");
}

// Render time over audio time for 2 music tracks and 4 looping effects; the target is at most 2 %.
void BM_MixTwoMusicTracksAndFourEffects(benchmark::State& state) {
    const int clipRate = static_cast<int>(state.range(0));
    AudioSystem::Open(std::make_unique<NullAudioDevice>(OUTPUT_RATE));
    std::vector<std::unique_ptr<AudioSource>> sources;
    const double roots[] = {220, 261.6, 440, 523.3, 659.3, 784};
    for (int i = 0; i < 6; ++i) {
        auto source = std::make_unique<AudioSource>();
        source->SetClip(MusicClip(i < 2 ? 20.0 : 1.0, clipRate, roots[i]));
        source->SetLoop(true);
        source->SetVolume(0.3f);
        source->Play();
        sources.push_back(std::move(source));
    }
    std::vector<float> out(BLOCK * AudioSystem::CHANNELS);
    double renderSeconds = 0;
    size_t renderedFrames = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        AudioSystem::Render(out.data(), BLOCK);
        renderSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        renderedFrames += BLOCK;
        benchmark::DoNotOptimize(out.data());
    }
    const double audioSeconds = static_cast<double>(renderedFrames) / OUTPUT_RATE;
    state.counters["core_percent"] = 100.0 * renderSeconds / audioSeconds;
    state.counters["clip_rate"] = clipRate;
    sources.clear();
    AudioSystem::Close();
}
BENCHMARK(BM_MixTwoMusicTracksAndFourEffects)
    ->Arg(48000)
    ->Arg(44100)
    ->MinTime(3.0)
    ->Unit(benchmark::kMicrosecond);

// Small blocks plus the large ones malloc maps on their own (vorbisfile's and the clip's buffers).
long long HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long long>(info.uordblks + info.hblkhd);
}

// Heap taken by a 5-minute track while it plays, beyond its encoded bytes; the target is at most 1 MB.
void BM_FiveMinuteTrackMemory(benchmark::State& state) {
    AudioSystem::Open(std::make_unique<NullAudioDevice>(OUTPUT_RATE));
    std::vector<uint8_t> bytes = EncodeMusic(300, 44100, 220);
    const size_t encodedBytes = bytes.size();
    std::vector<float> out(BLOCK * AudioSystem::CHANNELS);
    long long peak = 0;
    size_t playedBlocks = 0;
    for (auto _ : state) {
        // Measured with the encoded bytes already in memory: what follows is what playing adds.
        const long long before = HeapInUse();
        {
            AudioSource source;
            // The clip takes the bytes over without a copy: they are the archive's bytes of the track.
            source.SetClip(AudioClip::FromBytes(std::move(bytes), "five minutes", "bench"));
            source.Play();
            const size_t blocks = 300 * OUTPUT_RATE / BLOCK;
            for (size_t i = 0; i < blocks && source.IsPlaying(); ++i) {
                AudioSystem::Render(out.data(), BLOCK);
                ++playedBlocks;
                if (i % 64 == 0) {
                    peak = std::max(peak, HeapInUse() - before);
                }
            }
        }
    }
    state.counters["encoded_bytes"] = static_cast<double>(encodedBytes);
    state.counters["beyond_encoded_bytes"] = static_cast<double>(peak);
    state.counters["played_seconds"] = static_cast<double>(playedBlocks * BLOCK) / OUTPUT_RATE;
    AudioSystem::Close();
}
BENCHMARK(BM_FiveMinuteTrackMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
