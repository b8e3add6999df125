// Tests of "qbtool synth": sound recipes rendered into Ogg Vorbis files the game's clips load.
#include <cmath>

#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/core/Files.h"
#include "support/TempDir.h"
#include "tools/QbToolRunner.h"

namespace Quenbrook {
namespace {

namespace fs = std::filesystem;

// Feeds JSON sound recipes to the tool's synth command and checks the Ogg file by loading it
// through the game's own audio clip class. Synth writes the recipe and runs the command, and Load
// then decodes what the command left at Out, so Load needs a successful Synth before it. Tests
// measure length and loudness over time instead of comparing bytes, since Vorbis is lossy. The
// recipe and output paths are fixed within a test, so a later Synth replaces the earlier recipe.
class SynthCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(Testing::QbToolPath())) << "build the qbtool target first";
    }

    Testing::ToolResult Synth(const std::string& recipe) {
        Platform::WriteAllTextAtomic(temp.Path() / "r.sound.json", recipe);
        return Testing::RunQbTool({"synth", (temp.Path() / "r.sound.json").string(), Out().string()},
                                  temp.Path());
    }
    // The fixture does not create the "out" folder; the command has to.
    fs::path Out() const { return temp.Path() / "out" / "r.ogg"; }

    std::shared_ptr<const Platform::AudioClip> Load() {
        return Platform::AudioClip::FromBytes(Platform::ReadAllBytes(Out()), "r", "name=r");
    }

    Testing::TempDir temp;
};

TEST_F(SynthCommandTest, ARecipeBecomesAClipOfItsExactLengthAndFormat) {
    const auto result = Synth(R"({"duration": 1.5, "sampleRate": 22050, "channels": 1, "tempo": 60,
        "tracks": [{"wave": "sine", "notes": [{"at": 0, "length": 1, "note": "A4"}]}]})");
    ASSERT_EQ(result.status, 0) << result.err;
    const auto clip = Load();
    EXPECT_EQ(clip->Frequency(), 22050);
    EXPECT_EQ(clip->Channels(), 1);
    // 1.5 seconds at 22050 frames a second is 33075 frames, with no encoder padding left over.
    EXPECT_EQ(clip->LengthFrames(), 33075);
}

TEST_F(SynthCommandTest, NotesSoundWhereTheyAreWrittenAndNowhereElse) {
    const auto result = Synth(R"({"duration": 2, "tempo": 60, "channels": 1,
        "tracks": [{"wave": "square", "envelope": {"attack": 0.001, "release": 0},
                    "notes": [{"at": 1, "length": 0.5, "note": "C5"}]}]})");
    ASSERT_EQ(result.status, 0) << result.err;
    auto decoder = Load()->OpenDecoder();
    // Two seconds of mono at 44100, the rate expected when the recipe names none.
    std::vector<float> samples(88200);
    ASSERT_EQ(decoder->Read(samples.data(), samples.size()), samples.size());
    // Root mean square of the samples between two times in seconds; from 0.1 to 0.9 covers samples
    // 4410 up to 39690.
    auto rms = [&](double from, double to) {
        double sum = 0;
        const int a = static_cast<int>(from * 44100), b = static_cast<int>(to * 44100);
        for (int i = a; i < b; ++i)
            sum += samples[i] * samples[i];
        return std::sqrt(sum / (b - a));
    };
    // At tempo 60 a beat lasts one second, so the note sounds from 1.0 to 1.5. The three windows
    // keep 0.1 seconds away from its edges, where the codec may smear the sound.
    EXPECT_LT(rms(0.1, 0.9), 0.01);
    // A square wave's root mean square equals its amplitude, so the product, 0.168, can be
    // compared directly.
    EXPECT_NEAR(rms(1.1, 1.4), 0.6 * 0.5 * 0.7 * 0.8, 0.02);  // wave, volume, sustain, gain
    EXPECT_LT(rms(1.6, 1.9), 0.01);
}

TEST_F(SynthCommandTest, ALoopWrapsTheTailOfItsLastNoteRoundToTheStart) {
    // The note ends exactly at the one-second duration, so its half-second release lies wholly
    // past the end: cut off without a loop, mixed into the start with one.
    const auto recipe = [](bool loop) {
        return std::string(R"({"duration": 1, "tempo": 60, "channels": 1, "loop": )") +
               (loop ? "true" : "false") +
               R"(, "tracks": [{"wave": "sine", "envelope": {"attack": 0.01, "release": 0.5},
                  "notes": [{"at": 0.7, "length": 0.3, "note": "A4"}]}]})";
    };
    const auto energyAtStart = [&](bool loop) {
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this lambda
        // returns a double.
        EXPECT_EQ(Synth(recipe(loop)).status, 0);
        auto decoder = Load()->OpenDecoder();
        // The first 0.1 seconds. The buffer starts as zeros, so a short read counts as silence.
        std::vector<float> samples(4410);
        decoder->Read(samples.data(), samples.size());
        double sum = 0;
        for (float s : samples)
            sum += s * s;
        return sum;
    };
    EXPECT_LT(energyAtStart(false), 1e-3);
    EXPECT_GT(energyAtStart(true), 1.0);
}

TEST_F(SynthCommandTest, BadRecipesNameTheFieldAndWriteNothing) {
    struct Case {
        const char* recipe;
        const char* message;
    };
    for (const Case& c : {
             Case{R"({"tracks": []})", "duration: is required"},
             Case{R"({"duration": 1, "tempoo": 90, "tracks": []})", "tempoo: unknown key"},
             Case{R"({"duration": 1, "tracks": [{"notes": [{"note": "H4"}]}]})",
                  "tracks[0].notes[0].note: unknown note name 'H4'"},
             Case{R"({"duration": 1, "tracks": [{"wave": "organ", "notes": []}]})",
                  "tracks[0].wave: unknown wave"},
             Case{R"({"duration": 1, "channels": 6, "tracks": []})", "channels: must be between"},
             Case{R"({"duration": 1, "tracks": [{"notes": [{"at": 0}]}]})", "needs \"note\" or \"freq\""},
             Case{R"({"duration": 1, "tracks": [)", "parse"},
         }) {
        const auto result = Synth(c.recipe);
        EXPECT_NE(result.status, 0) << c.recipe;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("r.sound.json"), std::string::npos) << result.err;
        // The cases share one folder, so a file written by one bad recipe would also fail the
        // cases after it.
        EXPECT_FALSE(fs::exists(Out())) << c.recipe;
    }
}

TEST_F(SynthCommandTest, TheDemoSoundsAllRender) {
    const fs::path sound = fs::path(QB_SOURCE_DIR) / "content" / "archives" / "sound";
    int count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(sound)) {
        if (!entry.path().string().ends_with(".sound.json")) {
            continue;
        }
        const auto result = Testing::RunQbTool(
            {"synth", entry.path().string(), (temp.Path() / "demo.ogg").string()}, temp.Path());
        // Must stop the test on failure, or the load below could read the previous recipe's
        // demo.ogg.
        ASSERT_EQ(result.status, 0) << entry.path() << ": " << result.err;
        const auto clip = Platform::AudioClip::FromBytes(Platform::ReadAllBytes(temp.Path() / "demo.ogg"),
                                                         "demo", entry.path().string());
        EXPECT_GT(clip->LengthSeconds(), 0.05) << entry.path();
        ++count;
    }
    // Without this minimum the test would pass on a folder that holds no recipes.
    EXPECT_GE(count, 6);
}

}  // namespace
}  // namespace Quenbrook
