// Music: source alternation, cross-fades, stop fades and what is recorded as playing.
#include <gtest/gtest.h>

#include "AudioManagerFixture.h"
#include "support/LogCapture.h"

namespace Quenbrook {
namespace {

using Testing::AudioManagerFixture;

// Plays, fades and stops music, then checks the two music sources, the record of what is playing
// and the rendered samples. PlayBGM moves to the other source and StopBGM clears the record, while
// fades advance only when Step updates the tweens and renders the mix. Since a fade finishes later
// than the call that began it, many tests start something new in between and make sure the old
// fade's end does not touch it. Clips are constant full-scale levels, so a sample equals the sum
// of the sources' gains.
class AudioManagerMusicTest : public AudioManagerFixture {
  protected:
    void SetUp() override {
        AudioManagerFixture::SetUp();
        Start();
        // Must follow Start, which makes the sources. At 0.5 the middle of a fade is 0.25.
        AudioManager::BGM()->SetVolume(0.5f);
    }
};

TEST_F(AudioManagerMusicTest, MusicSourcesAlternateStartingWithTheSecond) {
    EXPECT_EQ(AudioManager::Instance().currentBGMSource, -1);
    // With no music recorded (-1) the first choice is source 1, then the two take turns.
    const int expected[] = {1, 0, 1, 0};
    for (int i = 0; i < 4; ++i) {
        AudioManager::PlayBGM(std::to_string(i + 1), true, 0);
        EXPECT_EQ(AudioManager::Instance().currentBGMSource, expected[i]) << i;
        EXPECT_TRUE(Music(expected[i]).IsPlaying());
        EXPECT_FALSE(Music(1 - expected[i]).IsPlaying()) << "the old music stops at once";
        EXPECT_EQ(Music(1 - expected[i]).Clip(), nullptr);
        EXPECT_EQ(AudioManager::IsPlayBGMId(), std::to_string(i + 1));
    }
    AudioManager::StopBGM(0);
    AudioManager::PlayBGM("9", true, 0);
    EXPECT_EQ(AudioManager::Instance().currentBGMSource, 1) << "after a stop the alternation starts again";
}

TEST_F(AudioManagerMusicTest, CrossFadeVolumesAlwaysAddUpToTheMusicVolume) {
    AudioManager::PlayBGM("1", true, 0);
    Step(0.1);
    AudioManager::PlayBGM("2", true, 2);
    EXPECT_TRUE(Music(0).IsPlaying());
    EXPECT_TRUE(Music(1).IsPlaying());
    // The new music enters silent; the fade raises it while lowering the old one.
    EXPECT_EQ(Music(0).Volume(), 0.0f);
    // Two seconds are 120 frames, so 119 steps end one frame before the fade does, with both
    // sources still sounding.
    for (int frame = 0; frame < 119; ++frame) {
        // One frame renders 800 stereo pairs; the loop below reads the left sample of each, so a
        // jump inside a frame is caught too.
        const std::vector<float> out = Step(AudioManagerFixture::FRAME);
        EXPECT_NEAR(Music(0).Volume() + Music(1).Volume(), 0.5f, 1e-5) << frame;
        // Both clips are at full scale, so the output is the sum of the two ramped gains.
        for (size_t i = 0; i < out.size(); i += 2) {
            ASSERT_NEAR(out[i], 0.5f, 1e-4) << "frame " << frame << " sample " << i / 2;
        }
    }
    // After 119 of 120 frames a linear fade stands at about 0.5 * 119 / 120 = 0.496.
    EXPECT_GT(Music(0).Volume(), 0.45f);
    EXPECT_TRUE(Music(1).IsPlaying()) << "the old music sounds until the fade ends";
    // One frame completes the fade and a second allows for rounding in the summed frame times.
    Step(2 * AudioManagerFixture::FRAME);
    EXPECT_FALSE(Music(1).IsPlaying());
    EXPECT_EQ(Music(1).Clip(), nullptr);
    EXPECT_FLOAT_EQ(Music(0).Volume(), 0.5f);
    // The stopped source gets its full volume back, or the next music played on it without a fade
    // would be silent.
    EXPECT_FLOAT_EQ(Music(1).Volume(), 0.5f);
    EXPECT_EQ(AudioManager::IsPlayBGMId(), "2");
}

TEST_F(AudioManagerMusicTest, HalfwayThroughACrossFadeBothAreAtHalfTheVolume) {
    AudioManager::PlayBGM("1", true, 0);
    AudioManager::PlayBGM("2", true, 2);
    // 60 of 120 frames: each source is at 0.5 * 0.5 = 0.25.
    Step(1.0);
    EXPECT_NEAR(Music(0).Volume(), 0.25f, 0.01f);
    EXPECT_NEAR(Music(1).Volume(), 0.25f, 0.01f);
}

TEST_F(AudioManagerMusicTest, StopFadeLowersTheMusicThenStopsAndRestoresItsVolume) {
    AudioManager::PlayBGM("1", true, 0);
    Step(0.1);
    AudioManager::StopBGM(1);
    // The record is cleared as soon as the fade starts, so IsPlayBGM is already false while source
    // 1 still sounds.
    EXPECT_EQ(AudioManager::Instance().currentBGMSource, -1);
    EXPECT_EQ(AudioManager::IsPlayBGMId(), "");
    EXPECT_FALSE(AudioManager::IsPlayBGM());
    const std::vector<float> out = Step(0.5);
    EXPECT_NEAR(Music(1).Volume(), 0.25f, 0.01f);
    EXPECT_TRUE(Music(1).IsPlaying());
    // Compares each left sample with the one before it: the level may never rise, apart from
    // rounding.
    for (size_t i = 2; i < out.size(); i += 2) {
        ASSERT_LE(out[i], out[i - 2] + 1e-6f) << i / 2;
    }
    // 0.5 + 0.6 = 1.1 seconds, past the end of the one-second fade.
    const std::vector<float> rest = Step(0.6);
    EXPECT_FALSE(Music(1).IsPlaying());
    EXPECT_FLOAT_EQ(Music(1).Volume(), 0.5f);
    EXPECT_NEAR(rest.back(), 0.0f, 1e-6);
}

TEST_F(AudioManagerMusicTest, StopAfterMusicThatDoesNotLoopHasEndedDoesNothing) {
    // 1000 frames at 48000 a second last about 0.02 seconds, so the clip ends within the step
    // below. The length must be set before PlayBGM, because Clip reads it when it first makes the
    // clip.
    shortClips["bgm/3"] = 1000;
    AudioManager::PlayBGM("3", false, 0);
    Step(0.1);
    EXPECT_FALSE(AudioManager::IsPlayBGM());
    AudioManager::StopBGM(0);
    // With nothing sounding, StopBGM leaves the record as it was: source 1 and id 3.
    EXPECT_EQ(AudioManager::Instance().currentBGMSource, 1);
    EXPECT_EQ(AudioManager::IsPlayBGMId(), "3");
}

TEST_F(AudioManagerMusicTest, StopWithoutMusicDoesNothing) {
    AudioManager::StopBGM(1);
    // No fade may be started, since there is no source for it to lower.
    EXPECT_EQ(Platform::Tween::RunningCount(), 0);
    EXPECT_EQ(AudioManager::IsPlayBGMId(), "");
}

TEST_F(AudioManagerMusicTest, ANewCrossFadeDuringOneEndsTheFirstAndKeepsTheNewestMusic) {
    AudioManager::PlayBGM("1", true, 0);
    AudioManager::PlayBGM("2", true, 2);
    Step(1.0);
    // Source 1 is still fading out music 1 when it is taken for music 3. The first fade has a
    // second left, and its end would stop source 1.
    AudioManager::PlayBGM("3", true, 2);
    EXPECT_EQ(AudioManager::Instance().currentBGMSource, 1);
    Step(3.0);
    EXPECT_TRUE(Music(1).IsPlaying()) << "the first fade's end must not stop the newest music";
    EXPECT_EQ(Music(1).Clip()->Name(), "bgm/3");
    EXPECT_FALSE(Music(0).IsPlaying());
    EXPECT_FLOAT_EQ(Music(0).Volume(), 0.5f);
    EXPECT_FLOAT_EQ(Music(1).Volume(), 0.5f);
}

TEST_F(AudioManagerMusicTest, MusicStartedDuringAStopFadeKeepsPlaying) {
    AudioManager::PlayBGM("1", true, 0);  // source 1
    AudioManager::StopBGM(2);
    Step(0.5);
    // The stop cleared the record, so the choice falls on source 1 again, whose stop fade still
    // has 1.5 seconds to go.
    AudioManager::PlayBGM("2", true, 0);  // source 1 again
    Step(3.0);
    EXPECT_TRUE(AudioManager::IsPlayBGM());
    EXPECT_FLOAT_EQ(Music(1).Volume(), 0.5f);
}

TEST_F(AudioManagerMusicTest, AFadeCancelledFromOutsideLeavesNoSourceHalfLoud) {
    AudioManager::PlayBGM("1", true, 0);
    AudioManager::PlayBGM("2", true, 2);
    Step(0.5);
    // Cancelling drops a fade without running its end, which leaves source 0 near 0.125 and source
    // 1 near 0.375. Later calls have to restore both.
    Platform::Tween::CancelAll();
    AudioManager::Stop();
    AudioManager::PlayBGM("3", true, 0);
    EXPECT_FLOAT_EQ(Music(1).Volume(), 0.5f);
    EXPECT_FLOAT_EQ(Music(0).Volume(), 0.5f);
}

TEST_F(AudioManagerMusicTest, AStopAfterAStopFadeWasCancelledFromOutsideSilencesTheMusic) {
    AudioManager::PlayBGM("1", true, 0);  // source 1
    AudioManager::StopBGM(2);
    Step(0.5);
    Platform::Tween::CancelAll();
    ASSERT_TRUE(Music(1).IsPlaying());
    // The first stop already cleared the record, so this one cannot rely on currentBGMSource to
    // find the source that still sounds.
    AudioManager::StopBGM(0);
    EXPECT_FALSE(Music(1).IsPlaying());
    EXPECT_EQ(Music(1).Clip(), nullptr);
    EXPECT_FLOAT_EQ(Music(1).Volume(), 0.5f);
    EXPECT_NEAR(Step(AudioManagerFixture::FRAME).back(), 0.0f, 1e-6);
}

TEST_F(AudioManagerMusicTest, ASecondStopDuringAStopFadeLetsTheFadeRunOn) {
    AudioManager::PlayBGM("1", true, 0);
    AudioManager::StopBGM(2);
    Step(0.5);
    AudioManager::StopBGM(0);
    EXPECT_TRUE(Music(1).IsPlaying());
    // A quarter of the two-second fade has run: 0.5 * 0.75 = 0.375. The immediate stop neither
    // cuts it short nor restarts it.
    EXPECT_NEAR(Music(1).Volume(), 0.375f, 0.01f);
    Step(1.6);
    EXPECT_FALSE(Music(1).IsPlaying());
    EXPECT_FLOAT_EQ(Music(1).Volume(), 0.5f);
}

TEST_F(AudioManagerMusicTest, StopSilencesEverythingButKeepsTheRecord) {
    AudioManager::PlayBGM("1", true, 0);
    AudioManager::PlaySE("5", true);
    AudioManager::Stop();
    EXPECT_FALSE(AudioManager::IsPlayBGM());
    EXPECT_FALSE(Effect(0).IsPlaying());
    // Unlike StopBGM, Stop keeps the ids and the current source.
    EXPECT_EQ(AudioManager::IsPlayBGMId(), "1");
    EXPECT_EQ(AudioManager::Instance().currentBGMSource, 1);
    EXPECT_EQ(AudioManager::IsPlaySEId(), std::vector<std::string>{"5"});
    // Lets any gain ramp in the mix run out before the exact comparison with 0.
    Step(0.1);
    EXPECT_EQ(Step(AudioManagerFixture::FRAME).back(), 0.0f);
}

TEST_F(AudioManagerMusicTest, MusicThatDoesNotLoadPlaysNothingAndTheGameGoesOn) {
    Testing::LogCapture capture;
    // Swapping the loader on a started manager works because PlayBGM looks it up in the setting
    // when it needs a clip.
    AudioManager::Instance().setting.bgm().loader =
        [](const std::string& id) -> std::shared_ptr<const Platform::AudioClip> {
        return Platform::AudioClip::FromAsset({'x'}, "sound/bgm_" + id, "bgm_" + id);
    };
    AudioManager::PlayBGM("7", true, 0);
    EXPECT_TRUE(capture.Contains("assetBundle=sound/bgm_7,asset=bgm_7"))
        << testing::PrintToString(capture.Lines());
    EXPECT_TRUE(capture.Contains("[AudioManager]"));
    EXPECT_FALSE(AudioManager::IsPlayBGM());
    // The id is recorded even though the clip failed to load, so an id alone does not mean that
    // music is sounding.
    EXPECT_EQ(AudioManager::IsPlayBGMId(), "7");
}

TEST_F(AudioManagerMusicTest, WithoutALoaderClipsComeFromTheSoundArchives) {
    Testing::LogCapture capture;
    AudioManager::Instance().setting.bgm().loader = nullptr;
    AssetBundleManager::assetBundlePath = "/nonexistent-quenbrook-test";
    AudioManager::PlayBGM("8", true, 0);
    EXPECT_TRUE(capture.Contains("not found asset bundle")) << testing::PrintToString(capture.Lines());
    EXPECT_FALSE(AudioManager::IsPlayBGM());
    // The path is static, so it is put back for the tests that follow.
    AssetBundleManager::assetBundlePath = "/";
}

}  // namespace
}  // namespace Quenbrook
