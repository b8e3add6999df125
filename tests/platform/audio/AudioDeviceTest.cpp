// Choosing the output device: the SDL device when one opens, else the silent device, and the game goes on.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "AudioTestClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "support/LogCapture.h"

namespace Quenbrook::Platform {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment {
  public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        setenv(name, value, 1);
    }
    ~ScopedEnvironment() {
        if (old_.empty()) {
            unsetenv(name_);
        } else {
            setenv(name_, old_.c_str(), 1);
        }
    }

  private:
    const char* name_;
    std::string old_;
};

TEST(AudioDeviceTest, WithoutAnAudioDeviceTheSilentDeviceTakesOver) {
    ScopedEnvironment driver("SDL_AUDIODRIVER", "no-such-driver");
    Testing::LogCapture capture;
    EXPECT_EQ(AudioSystem::OpenDevice("sdl"), "null");
    EXPECT_TRUE(capture.Contains("no audio device")) << testing::PrintToString(capture.Lines());
    AudioSource source;
    source.SetClip(Testing::ConstantClip(0.5f, AudioSystem::SampleRate() / 10));
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    AudioSystem::Update(0.2);
    EXPECT_FALSE(source.IsPlaying()) << "playback goes on silently, so clips still end";
    AudioSystem::Close();
}

TEST(AudioDeviceTest, TheSdlDeviceOpensOnTheDummyDriver) {
    ScopedEnvironment driver("SDL_AUDIODRIVER", "dummy");
    EXPECT_EQ(AudioSystem::OpenDevice("sdl"), "sdl");
    EXPECT_GT(AudioSystem::SampleRate(), 0);
    {
        AudioSource source;  // made and played while the device's thread mixes
        source.SetClip(Testing::ConstantClip(0.5f, 4800));
        source.SetLoop(true);
        source.Play();
        EXPECT_TRUE(source.IsPlaying());
        source.SetVolume(0.2f);
    }
    AudioSystem::Close();
    EXPECT_EQ(AudioSystem::Device().Name(), "null");
}

TEST(AudioDeviceTest, AnUnknownBackendOpensTheSilentDevice) {
    Testing::LogCapture capture;
    EXPECT_EQ(AudioSystem::OpenDevice("openal"), "null");
    EXPECT_TRUE(capture.Contains("unknown audio backend 'openal'"));
    AudioSystem::Close();
}

}  // namespace
}  // namespace Quenbrook::Platform
