// Loading clips from bytes: formats, lengths, and the errors for bytes that are not whole audio.
#include <string>

#include <gtest/gtest.h>

#include "AudioTestClips.h"
#include "platform/audio/AudioClip.h"

namespace Quenbrook::Platform {
namespace {

using Testing::Ogg;
using Testing::Sine;
using Testing::Wav16;

// Builds audio bytes in memory from generated samples, loads them through the AudioClip factories
// and checks the result by decoding the clip again. Ogg bytes stay compressed and are streamed,
// while WAV bytes are decoded whole at load. Bytes that are not complete audio must fail in the
// factory with AudioClipError, so damage does not wait until playback to show.
TEST(AudioClipTest, OggIsStreamedWithItsFormatAndExactLength) {
    const auto clip = AudioClip::FromBytes(Ogg(Sine(440, 12345), 2, 44100), "tone", "name=tone");
    EXPECT_TRUE(clip->IsStreamed());
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Frequency(), 44100);
    EXPECT_EQ(clip->LengthFrames(), 12345);
    // DecodeAll returns samples, not frames: 12345 stereo frames make 24690 floats.
    EXPECT_EQ(Testing::DecodeAll(*clip).size(), 12345u * 2);
}

TEST(AudioClipTest, WavIsDecodedWholeToTheSameSamples) {
    const std::vector<float> samples = {0.0f, 0.5f, -0.5f, 0.25f, 1.0f, -1.0f};
    const auto clip = AudioClip::FromBytes(Wav16(samples, 1, 22050), "blip", "name=blip");
    EXPECT_FALSE(clip->IsStreamed());
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->Frequency(), 22050);
    const std::vector<float> decoded = Testing::DecodeAll(*clip);
    ASSERT_EQ(decoded.size(), samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        // Wav16 rounds to 16-bit steps, so values come back slightly off. 1.0 is stored as 32767,
        // which is 1/32768 short when read against 32768 and still within the tolerance.
        EXPECT_NEAR(decoded[i], samples[i], 1.0 / 32000) << i;
    }
}

TEST(AudioClipTest, AssetErrorsNameTheArchiveAndTheAsset) {
    try {
        AudioClip::FromAsset({'n', 'o', 'p', 'e'}, "sound/se", "se_003");
        FAIL() << "no error";
    } catch (const AudioClipError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("assetBundle=sound/se,asset=se_003"), std::string::npos) << message;
        EXPECT_NE(message.find("not an Ogg Vorbis or WAVE file"), std::string::npos) << message;
    }
}

struct BadBytes {
    const char* what;
    std::vector<uint8_t> bytes;
};

std::vector<BadBytes> BadCases() {
    const std::vector<uint8_t> ogg = Ogg(Sine(440, 48000), 2, 48000);
    const std::vector<uint8_t> wav = Wav16(Sine(440, 1000), 2, 48000);
    std::vector<uint8_t> corrupt = ogg;
    for (size_t i = 100; i < 400; ++i) {
        // XOR with a nonzero value changes each byte in the range for certain, where writing a
        // constant could leave some as they were.
        corrupt[i] ^= 0x5a;  // inside the headers
    }
    // The cut files keep headers that promise more than follows. The WAV has 1000 stereo frames,
    // so its header declares 4000 data bytes, but half the file is 2022 bytes and the header alone
    // is 44. Dropping one byte is enough to leave the last Ogg page incomplete.
    return {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
        {"ogg cut in half",
         std::vector<uint8_t>(ogg.begin(), ogg.begin() + static_cast<long>(ogg.size() / 2))},
        {"ogg without its last page", std::vector<uint8_t>(ogg.begin(), ogg.end() - 1)},
        {"ogg capture only", {'O', 'g', 'g', 'S', 0, 2}},
        {"ogg damaged headers", corrupt},
        {"wav cut in half",
         std::vector<uint8_t>(wav.begin(), wav.begin() + static_cast<long>(wav.size() / 2))},
        {"wav header only", std::vector<uint8_t>(wav.begin(), wav.begin() + 44)},
        {"riff without wave", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '}},
    };
}

TEST(AudioClipTest, BytesThatAreNotWholeAudioFailTheLoad) {
    for (const BadBytes& bad : BadCases()) {
        EXPECT_THROW(AudioClip::FromAsset(bad.bytes, "sound/bgm_001", "bgm_001"), AudioClipError) << bad.what;
    }
}

TEST(AudioClipTest, SamplesMustDivideIntoFrames) {
    EXPECT_THROW(AudioClip::FromSamples({0.1f, 0.2f, 0.3f}, 2, 48000, "odd"), AudioClipError);
    // Zero samples do divide evenly by two channels, yet a clip without frames is refused too.
    EXPECT_THROW(AudioClip::FromSamples({}, 2, 48000, "empty"), AudioClipError);
}

}  // namespace
}  // namespace Quenbrook::Platform
