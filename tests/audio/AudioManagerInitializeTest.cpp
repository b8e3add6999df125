// Setting the manager up: the kinds' sources, the defaults, and the set-ups that fail.
#include <gtest/gtest.h>

#include "AudioManagerFixture.h"
#include "platform/object/GameObject.h"
#include "support/LogCapture.h"

namespace Quenbrook {
namespace {

using Testing::AudioManagerFixture;

// Checks what AudioManager::Initialize builds from a setting and which settings it refuses. Each
// test begins with the fixture's SetUp, which destroys any earlier manager, so Start() or a direct
// Initialize works on a fresh one, and the result is read back through Instance() and the
// accessors for each kind. Bad settings must throw AudioManagerError with an exact text, while
// calls made before set-up must only log. The manager is static state, so a test that wants a
// second setting to count has to call Destroy first.
class AudioManagerInitializeTest : public AudioManagerFixture {};

TEST_F(AudioManagerInitializeTest, TheGameSettingMakesTwoMusicAndFourEffectSources) {
    Start();
    EXPECT_TRUE(AudioManager::Instance().Initialized);
    // The game setting leaves the music channel count alone, so this 2 is the default count.
    EXPECT_EQ(AudioManager::BGM()->channel(), 2);
    EXPECT_EQ(AudioManager::SE()->channel(), 4);
    // A kind with channel 0 is not made at all: callers get null, not a kind without sources.
    EXPECT_EQ(AudioManager::VOICE(), nullptr);
    EXPECT_FLOAT_EQ(AudioManager::BGM()->volume(), 0.05f);
    EXPECT_FLOAT_EQ(AudioManager::SE()->volume(), 0.1f);
    ASSERT_NE(AudioManager::Instance().gameObject.Get(), nullptr);
    EXPECT_EQ(AudioManager::Instance().gameObject.Get()->name, "AudioManager");
}

TEST_F(AudioManagerInitializeTest, TheManagerOutlivesItsObject) {
    Start();
    Platform::GameObject::Destroy(AudioManager::Instance().gameObject.Get());
    Platform::GameObject::ProcessDestroys();  // the end of a frame: the object is freed
    // The handle has to read null once the object is freed, or the manager would hold a dangling
    // pointer.
    EXPECT_EQ(AudioManager::Instance().gameObject.Get(), nullptr);
    AudioManager::PlaySE("1", false);  // the sources are the manager's own and go on working
    EXPECT_TRUE(AudioManager::SE()->GetSource(0).IsPlaying());
    // Runs Destroy with the object already gone; TearDown then calls it again on a destroyed
    // manager.
    AudioManager::Destroy();
}

TEST_F(AudioManagerInitializeTest, TheDefaultSettingGivesEveryKindTwoSources) {
    // A null setting stands for a default-constructed AudioManagerSetting.
    AudioManager::Initialize(nullptr);
    for (AudioMultiSource* kind : {AudioManager::BGM(), AudioManager::SE(), AudioManager::VOICE()}) {
        ASSERT_NE(kind, nullptr);
        EXPECT_EQ(kind->channel(), 2);
        EXPECT_FLOAT_EQ(kind->volume(), 0.1f);
    }
    EXPECT_EQ(AudioManager::VOICE()->GetSource(0).Output()->Path(), "Master/VOICE");
    const AudioManagerSetting defaults;
    EXPECT_EQ(defaults.gameObjectName, "AudioManager");
    EXPECT_EQ(defaults.audioMixerName, "AudioMixer");
    EXPECT_EQ(defaults.se().assetBundle, "sound");
    EXPECT_EQ(defaults.se().mixerGroup, "SE");
}

TEST_F(AudioManagerInitializeTest, ASecondInitializeChangesNothing) {
    Start();
    AudioManagerSetting other = GameSetting();
    // Asks for 8 effect sources where 4 exist; the count must stay 4, as the sources may already
    // be in use.
    other.se().channel = 8;
    AudioManager::Initialize(&other);
    EXPECT_EQ(AudioManager::SE()->channel(), 4);
}

struct FailingSetup {
    const char* what;
    // Applied to a good GameSetting, so each case differs from a working set-up in one value.
    std::function<void(AudioManagerSetting&)> change;
    const char* message;
};

TEST_F(AudioManagerInitializeTest, BadSetupsFailAndLeaveTheManagerUninitialized) {
    const std::vector<FailingSetup> cases = {
        {"missing mixer", [](AudioManagerSetting& s) { s.audioMixerName = "StudioMixer"; },
         "audio mixer not found. name=StudioMixer"},
        {"missing group", [](AudioManagerSetting& s) { s.se().mixerGroup = "EFFECTS"; },
         "audio mixer group not found. name=EFFECTS"},
        {"too many", [](AudioManagerSetting& s) { s.se().channel = 17; }, "invalid channel count. value=17"},
        {"negative", [](AudioManagerSetting& s) { s.bgm().channel = -1; }, "invalid channel count. value=-1"},
    };
    for (const FailingSetup& c : cases) {
        // Clears what the previous case's failed Initialize may have left behind.
        AudioManager::Destroy();
        AudioManagerSetting setting = GameSetting();
        c.change(setting);
        try {
            AudioManager::Initialize(&setting);
            // ADD_FAILURE, unlike FAIL, lets the remaining cases run.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const AudioManagerError& error) {
            EXPECT_STREQ(error.what(), c.message) << c.what;
        }
        EXPECT_FALSE(AudioManager::Instance().Initialized) << c.what;
    }
    AudioManager::Destroy();
    Start();
    EXPECT_TRUE(AudioManager::Instance().Initialized) << "a good setting works after failures";
}

TEST_F(AudioManagerInitializeTest, TheMixerMustExistAmongTheBuiltInResources) {
    // Changes the shared registry; ResetBuiltIns in the next SetUp puts the mixer back.
    Platform::AudioMixer::UnregisterBuiltIn("AudioMixer");
    EXPECT_THROW(Start(), AudioManagerError);
    EXPECT_FALSE(AudioManager::Instance().Initialized);
}

TEST_F(AudioManagerInitializeTest, SourcesOutsideTheKindAreAnError) {
    Start();
    try {
        // Four sources have the indexes 0 to 3, so 4 is the first one outside.
        AudioManager::SE()->GetSource(4);
        FAIL() << "no error";
    } catch (const AudioManagerError& error) {
        EXPECT_STREQ(error.what(), "invalid channel. count = 4, channel = 4");
    }
    EXPECT_THROW(AudioManager::BGM()->GetSource(-1), AudioManagerError);
}

TEST_F(AudioManagerInitializeTest, OperationsBeforeInitializeAreLoggedAndIgnored) {
    Testing::LogCapture capture;
    AudioManager::PlayBGM("1", true, 0);
    AudioManager::PlaySE("1", false);
    AudioManager::StopBGM(1);
    AudioManager::StopSE(-1);
    AudioManager::Stop();
    EXPECT_FALSE(AudioManager::IsPlayBGM());
    EXPECT_TRUE(capture.Contains("[AudioManager] : no music sources"));
    // The channel in this message is the number of SE sources, 0 before set-up.
    EXPECT_TRUE(capture.Contains("[AudioManager] : no free SE source. channel = 0"));
}

}  // namespace
}  // namespace Quenbrook
