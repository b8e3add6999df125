// The mix rendered offline on the null device: levels, groups, loops, ends, ramps and rate conversion.
#include <cmath>

#include <gtest/gtest.h>

#include "AudioTestClips.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/null/NullAudioDevice.h"

namespace Quenbrook::Platform {
namespace {

using Testing::ConstantClip;
using Testing::Render;

// Plays sources on a null device and pulls the mix out with Render, so a test decides exactly how
// many frames pass between two calls. Output is interleaved stereo: the left sample of frame i is
// out[2 * i]. Each Render goes on from where the previous one stopped, so the order of setters and
// renders is part of what is tested. Gain changes on a sounding source are spread over
// RAMP_FRAMES, and tests that want the settled level render past that first.
constexpr int RATE = 48000;
constexpr int RAMP_FRAMES = 240;  // 5 ms at 48 kHz

// Opens a fresh device for each test. Sources are locals of the test body, so they are destroyed
// before TearDown closes the system.
class AudioMixTest : public ::testing::Test {
  protected:
    void SetUp() override { AudioSystem::Open(std::make_unique<NullAudioDevice>(RATE)); }
    void TearDown() override { AudioSystem::Close(); }
};

TEST_F(AudioMixTest, SourceVolumeAndGroupLevelsScaleTheSamples) {
    auto mixer = AudioMixer::Create("test", {"BGM", "SE"});
    AudioSource source;
    source.SetClip(ConstantClip(0.8f, RATE));
    source.SetVolume(0.5f);
    source.SetOutput(mixer->FindMatchingGroups("SE").at(0));
    source.Play();
    // 0.8 * 0.5 = 0.4 with the group still at 0 dB. The very first sample has the full level, so a
    // starting source is not faded in.
    EXPECT_FLOAT_EQ(Render(16)[0], 0.4f);

    mixer->FindMatchingGroups("SE")[0]->SetVolumeDecibels(-20);
    // -20 dB is a factor of 0.1, which takes 0.4 to 0.04. Rendering 480 frames leaves the
    // 240-frame ramp well behind, and back() reads the settled level.
    const std::vector<float> settled = Render(RAMP_FRAMES * 2);
    EXPECT_NEAR(settled.back(), 0.04f, 1e-5);

    ASSERT_TRUE(mixer->SetFloat("MasterVolume", -80));
    EXPECT_FLOAT_EQ(Render(RAMP_FRAMES * 2).back(), 0.0f);
    // Starts at a value other than the expected -80, so a GetFloat that wrote nothing would be
    // noticed.
    float master = 1;
    EXPECT_TRUE(mixer->GetFloat("MasterVolume", master));
    EXPECT_EQ(master, -80);
    EXPECT_FALSE(mixer->SetFloat("Unknown", 0));
}

TEST_F(AudioMixTest, GroupsMatchByWholePathOrLastPart) {
    auto mixer = AudioMixer::Create("test", {"BGM", "SE", "VOICE"});
    EXPECT_EQ(mixer->FindMatchingGroups("SE").at(0)->Path(), "Master/SE");
    EXPECT_EQ(mixer->FindMatchingGroups("Master/BGM").at(0)->Name(), "BGM");
    // Both SE and VOICE end in "E", but a match needs the whole last part of the path, not just
    // its ending.
    EXPECT_TRUE(mixer->FindMatchingGroups("E").empty());
    EXPECT_TRUE(mixer->FindMatchingGroups("MUSIC").empty());
    // The parent's name gives the parent alone and does not bring in the groups below it.
    EXPECT_EQ(mixer->FindMatchingGroups("Master").size(), 1u);
}

TEST_F(AudioMixTest, TwoSourcesAddUp) {
    AudioSource first;
    AudioSource second;
    first.SetClip(ConstantClip(0.25f, RATE));
    second.SetClip(ConstantClip(0.125f, RATE));
    first.Play();
    second.Play();
    EXPECT_FLOAT_EQ(Render(8)[5], 0.375f);
}

TEST_F(AudioMixTest, AClipThatDoesNotLoopEndsAndStopsPlaying) {
    AudioSource source;
    source.SetClip(ConstantClip(0.5f, 1000));
    source.Play();
    const std::vector<float> out = Render(1500);
    EXPECT_FALSE(source.IsPlaying());
    // Frame 999 is the last of 1000 and still has the full level. A natural end cuts straight to
    // silence, unlike Stop, which fades.
    EXPECT_FLOAT_EQ(out[2 * 999], 0.5f);
    EXPECT_FLOAT_EQ(out[2 * 1000], 0.0f);
}

TEST_F(AudioMixTest, TheNullDeviceAdvancesPlaybackWithTheFrameClock) {
    AudioSource source;
    source.SetClip(ConstantClip(0.5f, RATE / 2));
    source.Play();
    // The clip lasts half a second. 0.4 s leaves it playing and 0.6 s in total passes its end,
    // with no Render call involved.
    AudioSystem::Update(0.4);
    EXPECT_TRUE(source.IsPlaying());
    AudioSystem::Update(0.2);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioMixTest, VolumeChangesAreRampedWithoutSteps) {
    AudioSource source;
    source.SetClip(ConstantClip(1.0f, RATE));
    source.SetVolume(0);
    source.Play();
    // Lets the source sound at gain 0 first, so that the change to 1 has a settled level to ramp
    // from.
    Render(10);
    source.SetVolume(1);
    const std::vector<float> out = Render(RAMP_FRAMES + 10);
    float previous = 0;
    for (int i = 0; i < RAMP_FRAMES + 10; ++i) {
        // A linear ramp from 0 to 1 over 240 frames rises by about 0.0042 a frame. The small
        // addition allows for float rounding.
        EXPECT_LE(out[2 * i] - previous, 1.0f / RAMP_FRAMES + 1e-6f) << i;
        EXPECT_GE(out[2 * i], previous) << i;
        previous = out[2 * i];
    }
    EXPECT_LT(out[2 * (RAMP_FRAMES / 2)], 0.6f);
    EXPECT_FLOAT_EQ(out[2 * (RAMP_FRAMES + 5)], 1.0f);
}

TEST_F(AudioMixTest, StopIsImmediateForTheGameAndFadesOutInTheOutput) {
    AudioSource source;
    source.SetClip(ConstantClip(1.0f, RATE));
    source.SetLoop(true);
    source.Play();
    Render(100);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    const std::vector<float> tail = Render(RAMP_FRAMES + 10);
    // The fade starts from the level that was sounding, so the first frame after Stop is still
    // close to 1. A hard cut would be heard as a click.
    EXPECT_GT(tail[0], 0.9f);
    for (int i = 1; i < RAMP_FRAMES + 10; ++i) {
        EXPECT_LE(tail[2 * i], tail[2 * (i - 1)]) << i;
    }
    EXPECT_EQ(tail[2 * (RAMP_FRAMES + 5)], 0.0f);
}

TEST_F(AudioMixTest, AStreamedLoopWrapsWithoutGapOrRepeat) {
    // 441 Hz over 10000 frames is 91.875 cycles, so the wave jumps at the seam and a frame lost or
    // repeated there shows up in the comparison.
    const int frames = 10000;
    const auto clip =
        AudioClip::FromBytes(Testing::Ogg(Testing::Sine(441, frames), 2, RATE), "loop", "name=loop");
    const std::vector<float> once = Testing::DecodeAll(*clip);
    AudioSource source;
    source.SetClip(clip);
    source.SetLoop(true);
    source.Play();
    const std::vector<float> out = Render(frames * 2 + 500);
    EXPECT_TRUE(source.IsPlaying());
    for (int i = 0; i < frames * 2 + 500; ++i) {
        // Frame 10000 must equal frame 0 of the single pass, and frame 20499 must equal frame 499.
        ASSERT_FLOAT_EQ(out[2 * i], std::clamp(once[2 * (i % frames)], -1.0f, 1.0f)) << "frame " << i;
    }
}

TEST_F(AudioMixTest, ClipsAreConvertedToTheOutputRate) {
    const int clipRate = 24000;
    AudioSource source;
    source.SetClip(AudioClip::FromSamples(Testing::Sine(1000, clipRate, 1, clipRate), 1, clipRate, "tone"));
    source.Play();
    const std::vector<float> out = Render(RATE + 100);
    EXPECT_FALSE(source.IsPlaying());
    int crossings = 0;
    for (int i = 1; i < RATE; ++i) {
        EXPECT_FLOAT_EQ(out[2 * i], out[2 * i + 1]);  // mono on both sides
        // A cycle changes sign twice, so 1000 cycles give about 2000 crossings. The tolerance
        // covers the ends of the second.
        crossings += (out[2 * (i - 1)] < 0) != (out[2 * i] < 0) ? 1 : 0;
    }
    EXPECT_NEAR(crossings, 2000, 4);  // one second of 1 kHz
    EXPECT_EQ(out[2 * (RATE + 50)], 0.0f);
}

TEST_F(AudioMixTest, TwoStreamedTracksSoundAtOnce) {
    const auto first = AudioClip::FromBytes(Testing::Ogg(Testing::Sine(300, 20000), 2, RATE), "a", "name=a");
    const auto second = AudioClip::FromBytes(Testing::Ogg(Testing::Sine(500, 20000), 2, RATE), "b", "name=b");
    const std::vector<float> a = Testing::DecodeAll(*first);
    const std::vector<float> b = Testing::DecodeAll(*second);
    AudioSource one;
    AudioSource two;
    one.SetClip(first);
    two.SetClip(second);
    one.Play();
    two.Play();
    const std::vector<float> out = Render(20000);
    // A 500 Hz cycle is 96 frames long, so steps of 97 move through its phases instead of testing
    // the same point again.
    for (int i = 0; i < 20000; i += 97) {
        EXPECT_NEAR(out[2 * i], a[2 * i] + b[2 * i], 1e-6) << i;
    }
}

TEST_F(AudioMixTest, PlayWithoutAClipDoesNothing) {
    AudioSource source;
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(Render(4)[0], 0.0f);
}

TEST_F(AudioMixTest, TheBuiltInMixerHasTheThreeGroups) {
    // The registry of built-in mixers is shared by the whole process, so the test starts from a
    // known state and restores it at the end for the tests that follow.
    AudioMixer::ResetBuiltIns();
    auto mixer = AudioMixer::LoadBuiltIn("AudioMixer");
    ASSERT_NE(mixer, nullptr);
    for (const char* group : {"BGM", "SE", "VOICE"}) {
        EXPECT_EQ(mixer->FindMatchingGroups(group).size(), 1u) << group;
    }
    EXPECT_EQ(AudioMixer::LoadBuiltIn("Other"), nullptr);
    AudioMixer::UnregisterBuiltIn("AudioMixer");
    EXPECT_EQ(AudioMixer::LoadBuiltIn("AudioMixer"), nullptr);
    AudioMixer::ResetBuiltIns();
    EXPECT_NE(AudioMixer::LoadBuiltIn("AudioMixer"), nullptr);
}

TEST(AudioDecibelTest, DecibelsToLinear) {
    EXPECT_FLOAT_EQ(DecibelsToLinear(0), 1.0f);
    EXPECT_NEAR(DecibelsToLinear(-20), 0.1f, 1e-6);
    // The plain formula would give 10^(-80/20) = 0.0001. From -80 dB down the result is exactly 0,
    // so a muted group is truly silent.
    EXPECT_EQ(DecibelsToLinear(-80), 0.0f);
    EXPECT_EQ(DecibelsToLinear(-200), 0.0f);
}

}  // namespace
}  // namespace Quenbrook::Platform
