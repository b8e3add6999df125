// Clips through the real loaders: encrypted "sound/..." archives, the naming rules, and bad or missing clips.
#include <gtest/gtest.h>

#include "AudioManagerFixture.h"
#include "assets/AssetLoaderRules.h"
#include "data/Cryptography.h"
#include "platform/archive/ArchiveWriter.h"
#include "platform/audio/OggVorbisEncoder.h"
#include "platform/core/Files.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace Quenbrook {
namespace {

// Takes clips through the whole asset path: a tone is encoded as Ogg Vorbis, packed into an
// archive, encrypted and written below a temporary folder, and AudioManager then finds it by its
// id. WriteArchive() and AssetBundleManager have to use the same password and salt, or the
// archives cannot be read back. The settings of AssetBundleManager are static, so SetUp() points
// them at the folder before AudioManager starts, and TearDown() closes the archives and resets the
// path.
constexpr const char* PASSWORD = "audio-test-password";
constexpr const char* SALT = "audio-test-salt";

// Makes a stereo sine at half of full scale, with left and right interleaved, hence two samples
// per frame. A step of 0.06 radians gives a period of about 105 frames, so even a short stretch of
// output holds a peak.
std::vector<uint8_t> Tone(int frames) {
    std::vector<float> samples(static_cast<size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        samples[2 * i] = samples[2 * i + 1] = 0.5f * static_cast<float>(std::sin(i * 0.06));
    }
    return Platform::EncodeOggVorbis(samples, {});
}

class AudioManagerArchiveTest : public Testing::AudioManagerFixture {
  protected:
    void SetUp() override {
        AudioManagerFixture::SetUp();
        // An archive left open by an earlier test would otherwise be used again in place of the
        // files written below.
        AssetBundleManager::UnloadAssetBundle(std::nullopt, false);
        AssetBundleManager::assetBundlePath = (temp.Path() / "AssetBundles").generic_string();
        AssetBundleManager::password = PASSWORD;
        AssetBundleManager::salt = SALT;
        WriteArchive("sound/bgm_001", {{"bgm_001.ogg", Tone(48000 * 3)}});
        // All effects share one archive, while each music track has its own. se_002 is a proper
        // entry whose 7 bytes are no Ogg data, so it fails at decoding and not at lookup.
        WriteArchive("sound/se",
                     {{"se_001.ogg", Tone(4800)}, {"se_002.ogg", {'n', 'o', 't', ' ', 'o', 'g', 'g'}}});
        AudioManagerSetting setting = GameSetting();
        // With no loaders in the setting, AudioManager uses its own, which receive the naming
        // rules once Initialize() has made the instance available.
        setting.bgm().loader = nullptr;
        setting.se().loader = nullptr;
        AudioManager::Initialize(&setting);
        AssetLoaderRules::Install(*AudioManager::Instance().bgmAssetLoader, AssetLoaderRules::Bgm());
        AssetLoaderRules::Install(*AudioManager::Instance().seAssetLoader, AssetLoaderRules::Se());
    }

    void TearDown() override {
        AudioManagerFixture::TearDown();
        AssetBundleManager::UnloadAssetBundle(std::nullopt, false);
        AssetBundleManager::assetBundlePath = "/";
    }

    // Encrypts the finished archive as a whole and writes it below the bundle path. A name with a
    // slash gets its folder created, and a second call with the same name replaces the file.
    void WriteArchive(const std::string& name, const std::map<std::string, std::vector<uint8_t>>& entries) {
        Platform::ArchiveWriter writer;
        for (const auto& [entry, bytes] : entries) {
            writer.Add(entry, bytes);
        }
        const auto file = temp.Path() / "AssetBundles" / name;
        std::filesystem::create_directories(file.parent_path());
        Platform::WriteAllBytesAtomic(file, Security::Cryptography::Encrypt(writer.Finish(), PASSWORD, SALT));
    }

    Testing::TempDir temp;
};

TEST_F(AudioManagerArchiveTest, MusicAndEffectsLoadByIdFromTheirArchives) {
    // The rules pad the id to three digits: "1" becomes asset bgm_001 in archive sound/bgm_001.
    const auto music = AudioManager::LoadBGM("1");
    EXPECT_EQ(music->Name(), "bgm_001");
    EXPECT_TRUE(music->IsStreamed());
    EXPECT_EQ(music->LengthFrames(), 48000 * 3);
    AudioManager::PlayBGM("1", true, 0);
    AudioManager::PlaySE("1", false);
    EXPECT_TRUE(AudioManager::IsPlayBGM());
    EXPECT_EQ(Effect(0).Clip()->Name(), "se_001");
    float loudest = 0;
    // A sine passes through zero, so a single sample proves nothing; the peak of the whole stretch
    // is compared.
    for (float sample : Step(0.05)) {
        loudest = std::max(loudest, std::abs(sample));
    }
    EXPECT_GT(loudest, 0.01f) << "the decoded tone reaches the output";
}

TEST_F(AudioManagerArchiveTest, MusicGoesOnWhenItsArchiveIsClosedWithItsAssets) {
    AudioManager::PlayBGM("1", true, 0);
    // Starts the playback before the archive closes, so that most of the clip is still to be
    // played afterwards.
    Step(0.1);
    ASSERT_TRUE(AssetBundleManager::UnloadAssetBundle(std::string("sound/bgm_001"), true));
    const std::vector<float> out = Step(0.5);
    EXPECT_TRUE(AudioManager::IsPlayBGM());
    float loudest = 0;
    for (float s : out) {
        loudest = std::max(loudest, std::abs(s));
    }
    EXPECT_GT(loudest, 0.01f) << "the clip keeps its own bytes";
}

TEST_F(AudioManagerArchiveTest, ABadOrMissingClipIsLoggedWithItsArchiveAndAssetAndPlaysNothing) {
    Testing::LogCapture capture;
    // Three kinds of failure follow: "2" is in the archive but cannot be decoded, "9" is not in
    // the archive, and for music "4" the archive itself does not exist.
    AudioManager::PlaySE("2", false);
    EXPECT_TRUE(capture.Contains("[AudioManager] : fail load audio clip. assetBundle=sound/se,asset=se_002"))
        << testing::PrintToString(capture.Lines());
    AudioManager::PlaySE("9", true);
    EXPECT_TRUE(capture.Contains("assetBundle=sound/se,asset=se_009"))
        << testing::PrintToString(capture.Lines());
    AudioManager::PlayBGM("4", true, 0);
    EXPECT_TRUE(capture.Contains("sound/bgm_004")) << testing::PrintToString(capture.Lines());
    EXPECT_FALSE(AudioManager::IsPlayBGM());
    // The requested id is kept although the load failed, so an id here does not mean that music is
    // playing.
    EXPECT_EQ(AudioManager::IsPlayBGMId(), "4");
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(Effect(i).IsPlaying()) << i;
    }
    // PlaySE() catches this error and logs it; LoadSE() leaves it to the caller.
    EXPECT_THROW(AudioManager::LoadSE("2"), Platform::AudioClipError) << "a direct load reports the error";
}

TEST_F(AudioManagerArchiveTest, AClipIsReusedWhileItsArchiveStaysOpenAndReadAgainOnceItCloses) {
    const auto first = AudioManager::LoadSE("1");
    EXPECT_EQ(AudioManager::LoadSE("1"), first) << "the same clip while sound/se is open";
    // The archive has to close before it is written anew, since an open one keeps handing out the
    // old clip.
    ASSERT_TRUE(AssetBundleManager::UnloadAssetBundle(std::string("sound/se"), false));
    WriteArchive("sound/se", {{"se_001.ogg", Tone(9600)}});
    const auto reread = AudioManager::LoadSE("1");
    EXPECT_NE(reread, first);
    // The new tone is twice as long as the old 4800 frames, so the length tells which bytes were
    // read.
    EXPECT_EQ(reread->LengthFrames(), 9600) << "the reopened archive's bytes, not the old clip";
}

}  // namespace
}  // namespace Quenbrook
