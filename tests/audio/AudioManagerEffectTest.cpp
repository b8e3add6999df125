// Sound effects: free sources, the dropped effect when all play, and the looping list.
#include <gtest/gtest.h>

#include "AudioManagerFixture.h"
#include "support/LogCapture.h"

namespace Quenbrook {
namespace {

using Testing::AudioManagerFixture;

// Exercises the effect side of AudioManager on the clips of the fixture. PlaySE() gives an effect
// the first of four sources that is not playing, and the ids of looping effects also go on a list
// that IsPlaySEId() returns. The tests check sources and list separately, because the two can
// differ: one-shot effects are not listed, and stopping one channel clears the list. Levels are
// read from the samples that Step() returns.
class AudioManagerEffectTest : public AudioManagerFixture {
  protected:
    void SetUp() override {
        AudioManagerFixture::SetUp();
        Start();
    }
};

TEST_F(AudioManagerEffectTest, EffectsTakeTheFirstFreeSource) {
    AudioManager::PlaySE("1", false);
    AudioManager::PlaySE("2", false);
    EXPECT_EQ(Effect(0).Clip()->Name(), "se/1");
    EXPECT_EQ(Effect(1).Clip()->Name(), "se/2");
    // Source 1 is still playing, so the next effect shows that the search begins again at index 0.
    AudioManager::StopSE(0);
    AudioManager::PlaySE("3", false);
    EXPECT_EQ(Effect(0).Clip()->Name(), "se/3") << "a stopped source is free again";
    EXPECT_TRUE(AudioManager::IsPlaySEId().empty()) << "one-shot effects are not listed";
}

TEST_F(AudioManagerEffectTest, AFifthLoopingEffectIsDroppedWithAnError) {
    Testing::LogCapture capture;
    for (const char* id : {"1", "2", "3", "4", "5"}) {
        AudioManager::PlaySE(id, true);
    }
    // The dropped effect is not listed either, so the list holds no id that never got a source.
    EXPECT_EQ(AudioManager::IsPlaySEId(), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_TRUE(capture.Contains("[AudioManager] : no free SE source. channel = 4"))
        << testing::PrintToString(capture.Lines());
    // A single entry also proves that the four effects before it logged nothing.
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].type, Platform::LogType::Error);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NE(Effect(i).Clip()->Name(), "se/5") << "no busy source is taken over";
        EXPECT_TRUE(Effect(i).IsPlaying());
    }
    // Four sources at 0.1 each on full-scale clips: the fifth adds nothing.
    EXPECT_NEAR(Step(AudioManagerFixture::FRAME).back(), 0.4f, 1e-5);
}

TEST_F(AudioManagerEffectTest, StopOneChannelEmptiesTheWholeLoopingList) {
    for (const char* id : {"1", "2", "3"}) {
        AudioManager::PlaySE(id, true);
    }
    AudioManager::StopSE(2);
    // The list is emptied as a whole while channels 0 and 1 keep looping, so an empty list does
    // not mean silence.
    EXPECT_TRUE(AudioManager::IsPlaySEId().empty());
    EXPECT_TRUE(Effect(0).IsPlaying());
    EXPECT_TRUE(Effect(1).IsPlaying());
    EXPECT_FALSE(Effect(2).IsPlaying());
    EXPECT_EQ(Effect(2).Clip(), nullptr);
    // A channel of -1 stops all sources.
    AudioManager::StopSE(-1);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(Effect(i).IsPlaying()) << i;
    }
}

TEST_F(AudioManagerEffectTest, TheSameLoopingEffectTwiceIsListedTwice) {
    AudioManager::PlaySE("4", true);
    AudioManager::PlaySE("4", true);
    EXPECT_EQ(AudioManager::IsPlaySEId(), (std::vector<std::string>{"4", "4"}));
}

TEST_F(AudioManagerEffectTest, AOneShotEffectFreesItsSourceWhenItEnds) {
    // Set before the effect is played, so that its clip is 480 frames long and ends within the
    // single frame stepped below.
    shortClips["se/1"] = 480;
    AudioManager::PlaySE("1", false);
    EXPECT_TRUE(Effect(0).IsPlaying());
    Step(AudioManagerFixture::FRAME);
    EXPECT_FALSE(Effect(0).IsPlaying());
    AudioManager::PlaySE("2", false);
    EXPECT_EQ(Effect(0).Clip()->Name(), "se/2");
}

TEST_F(AudioManagerEffectTest, KindVolumesSetEverySourceAndRouteThroughTheirGroups) {
    AudioManager::SE()->SetVolume(0.5f);
    // The volume reaches idle sources too, so an effect started later plays at the new level.
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(Effect(i).Volume(), 0.5f);
        EXPECT_EQ(Effect(i).Output()->Path(), "Master/SE");
    }
    EXPECT_EQ(Music(0).Output()->Path(), "Master/BGM");
    EXPECT_FLOAT_EQ(AudioManager::SE()->volume(), 0.5f);
}

TEST_F(AudioManagerEffectTest, MasterVolumeStartsAtZeroDecibelsAndSilencesEverything) {
    EXPECT_EQ(AudioManager::masterVolume(), 0.0f);
    AudioManager::PlaySE("1", true);
    EXPECT_NEAR(Step(AudioManagerFixture::FRAME).back(), 0.1f, 1e-6);
    AudioManager::SetMasterVolume(-80);
    EXPECT_EQ(AudioManager::masterVolume(), -80.0f);
    // Exact silence is expected: -80 decibels as a plain factor of 0.0001 would still leave
    // 0.00001 of the 0.1 above.
    EXPECT_EQ(Step(AudioManagerFixture::FRAME).back(), 0.0f);
}

TEST(AudioManagerDecibelTest, ToDecibel) {
    struct Case {
        float linear;
        float decibels;
    };
    // The result is 20 * log10(linear), held between -80 and 0: 0.1 gives -20 and 0.5 gives
    // -6.0206. A level of 2 would be about +6 and is cut to 0. Zero and negative levels have no
    // logarithm and give -80, which 0.0001 reaches exactly.
    for (const Case& c : {Case{1, 0}, Case{0.1f, -20}, Case{0, -80}, Case{0.5f, -6.0206f}, Case{2, 0},
                          Case{-1, -80}, Case{0.0001f, -80}, Case{0.001f, -60}}) {
        EXPECT_NEAR(AudioManager::ToDecibel(c.linear), c.decibels, 1e-3) << c.linear;
    }
}

}  // namespace
}  // namespace Quenbrook
