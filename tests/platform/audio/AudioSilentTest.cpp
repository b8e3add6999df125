// Playback on the silent device: positions move and clips end exactly when mixing would end them, without
// decoding, and a mix after silent playback goes on from where it got to.
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "AudioTestClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioVoice.h"
#include "platform/audio/null/NullAudioDevice.h"

namespace Quenbrook::Platform {
namespace {

// Compares two ways of moving playback on: Render, which mixes samples, and Advance or Update,
// which only move positions. The same clips run through both, and they must end after the same
// number of frames and sound the same when mixing resumes. Clip lengths count frames at the clip's
// own rate, while steps and positions count output frames at RATE, so the cases mix several rates
// to exercise the conversion.
constexpr int RATE = 48000;

class AudioSilentTest : public ::testing::Test {
  protected:
    void SetUp() override { AudioSystem::Open(std::make_unique<NullAudioDevice>(RATE)); }
    void TearDown() override { AudioSystem::Close(); }
};

// A clip whose left channel climbs from 0 by 1/frames per frame, so a sample tells where playback is.
std::vector<float> Ramp(int frames) {
    // The vector starts zeroed and the loop fills the left channel only, so the right one stays
    // silent.
    std::vector<float> samples(static_cast<size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        samples[2 * static_cast<size_t>(i)] = static_cast<float>(i) / static_cast<float>(frames);
    }
    return samples;
}

struct ClipCase {
    std::string name;
    bool streamed;
    int rate;
    int frames;
};

std::shared_ptr<const AudioClip> MakeClip(const ClipCase& c) {
    if (c.streamed) {
        return AudioClip::FromBytes(Testing::Ogg(Testing::Sine(440, c.frames, 2, c.rate), 2, c.rate), c.name,
                                    "name=" + c.name);
    }
    return AudioClip::FromSamples(Ramp(c.frames), 2, c.rate, c.name);
}

const ClipCase CLIPS[] = {
    {"decoded at the output rate", false, RATE, 4800}, {"decoded at half the rate", false, RATE / 2, 2401},
    {"decoded at 44.1 kHz", false, 44100, 3001},       {"streamed at the output rate", true, RATE, 5000},
    {"streamed at 22.05 kHz", true, 22050, 3000},
};

// The number of output frames after which the source stops, stepping `step` frames at a time.
template <class Move>
int FramesUntilTheEnd(const ClipCase& c, int step, Move move) {
    AudioSource source;
    source.SetClip(MakeClip(c));
    source.Play();
    int frames = 0;
    // The limit of ten seconds of output keeps a source that fails to end from hanging the test.
    while (source.IsPlaying() && frames < 10 * RATE) {
        move(static_cast<size_t>(step));
        frames += step;
    }
    return frames;
}

TEST_F(AudioSilentTest, ClipsEndOnTheFrameTheMixWouldEndThem) {
    for (const ClipCase& c : CLIPS) {
        for (const int step : {1, 7, 800}) {
            const int mixed = FramesUntilTheEnd(c, step, [](size_t n) { Testing::Render(n); });
            const int silent = FramesUntilTheEnd(c, step, [](size_t n) { AudioSystem::Advance(n); });
            EXPECT_EQ(silent, mixed) << c.name << ", steps of " << step;
            const double seconds = static_cast<double>(c.frames) / c.rate;
            // The count is a multiple of the step and can overshoot. A clip of 4800 output frames
            // in steps of 7 is counted as 4802, because 685 steps reach only 4795.
            EXPECT_NEAR(silent, seconds * RATE, step + 1) << c.name;
        }
    }
}

TEST_F(AudioSilentTest, NothingIsDecodedWhileNothingIsHeard) {
    for (const ClipCase& c : CLIPS) {
        for (const bool loop : {false, true}) {
            AudioVoice voice(MakeClip(c), loop, 1.0f);
            EXPECT_TRUE(voice.Advance(static_cast<size_t>(c.frames) / 3, RATE, 1.0f, 0.01f)) << c.name;
            // Advance returns whether the voice is still playing. Five times the clip's own frame
            // count is past the end even for the 22.05 kHz clip, which stretches to about 2.2
            // times its count, so only a looping voice survives.
            EXPECT_EQ(voice.Advance(static_cast<size_t>(c.frames) * 5, RATE, 1.0f, 0.01f), loop) << c.name;
            EXPECT_FALSE(voice.Started()) << c.name << ": no decoder was opened";
        }
    }
}

// The frame `at` of the mix, either mixed all the way or played silently up to it.
float FrameOfTheMix(const std::shared_ptr<const AudioClip>& clip, bool loop, size_t at, bool silentFirst) {
    AudioSystem::Open(std::make_unique<NullAudioDevice>(RATE));  // no tail of an earlier source
    AudioSource source;
    source.SetClip(clip);
    source.SetLoop(loop);
    source.Play();
    if (silentFirst) {
        AudioSystem::Advance(at);
    } else {
        // The samples are dropped, since this render serves only to move playback to the same
        // position.
        Testing::Render(at);
    }
    return Testing::Render(1)[0];
}

TEST_F(AudioSilentTest, AMixAfterSilentPlaybackGoesOnFromWhereItGot) {
    for (const ClipCase& c : CLIPS) {
        const auto clip = MakeClip(c);
        const size_t length =
            static_cast<size_t>(std::llround(static_cast<double>(c.frames) * RATE / c.rate));
        // Covers the first frames, the middle, the last frames and the third pass of a loop. With
        // a length of 4800 the positions are 1, 1600, 4798 and 12000.
        for (const size_t at : {size_t{1}, length / 3, length - 2, length * 2 + length / 2}) {
            // A position past the end exists only in a loop, so the earlier positions are tested
            // without one.
            const bool loop = at >= length;
            EXPECT_NEAR(FrameOfTheMix(clip, loop, at, true), FrameOfTheMix(clip, loop, at, false), 1e-4)
                << c.name << " at " << at;
        }
    }
}

TEST_F(AudioSilentTest, TheSilentDeviceCarriesFractionsOfFramesAndCatchesUpLongFrames) {
    AudioSource source;
    source.SetClip(AudioClip::FromSamples(Ramp(RATE * 4), 2, RATE, "four seconds"));
    source.Play();
    AudioSystem::Update(3.0);  // a long frame is not cut short
    EXPECT_TRUE(source.IsPlaying());
    // 180 updates of 1/360 s make half a second, or 24000 frames. Dropping the fraction each time
    // would give 180 * 133 = 23940, and those 60 missing frames are far outside the two-frame
    // tolerance below.
    for (int i = 0; i < 3 * 60; ++i) {
        AudioSystem::Update(1.0 / 360);  // 133.33 frames each
    }
    EXPECT_NEAR(Testing::Render(1)[0], 3.5f / 4, 2.0f / (RATE * 4)) << "three and a half seconds in";
    // 168000 frames and the one just rendered have passed, so another 24000 go beyond the clip's
    // 192000.
    AudioSystem::Update(0.5);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSilentTest, TheNextEndIsTheFirstClipThatDoesNotLoop) {
    EXPECT_EQ(AudioSystem::SecondsUntilNextEnd(), std::numeric_limits<double>::infinity());
    AudioSource music;
    music.SetClip(Testing::ConstantClip(0.5f, RATE));
    music.SetLoop(true);
    music.Play();
    EXPECT_EQ(AudioSystem::SecondsUntilNextEnd(), std::numeric_limits<double>::infinity())
        << "a loop never ends";

    AudioSource shortEffect;
    AudioSource longEffect;
    shortEffect.SetClip(Testing::ConstantClip(0.5f, RATE / 2, RATE / 2));  // one second at half the rate
    longEffect.SetClip(Testing::ConstantClip(0.5f, RATE * 2));
    longEffect.Play();
    shortEffect.Play();
    // A quarter of a second has gone from the one-second effect, which leaves 0.75. After one more
    // second the two-second effect has 2 - 1.25 = 0.75 left as well.
    AudioSystem::Advance(RATE / 4);
    EXPECT_NEAR(AudioSystem::SecondsUntilNextEnd(), 0.75, 1e-9);
    AudioSystem::Advance(RATE);
    EXPECT_FALSE(shortEffect.IsPlaying());
    EXPECT_NEAR(AudioSystem::SecondsUntilNextEnd(), 0.75, 1e-9) << "the longer effect is next";
    // Looping can be switched on during playback, and the source then no longer counts as one that
    // will end.
    longEffect.SetLoop(true);
    EXPECT_EQ(AudioSystem::SecondsUntilNextEnd(), std::numeric_limits<double>::infinity());
}

}  // namespace
}  // namespace Quenbrook::Platform
