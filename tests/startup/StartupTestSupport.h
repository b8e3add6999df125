// Shared by the start-up tests: a clean process state with the persistent data in a temporary folder,
// silent audio, and the start-up's log lines captured.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/DebugUtil.h"
#include "app/localization/Localization.h"
#include "assets/AssetBundleManager.h"
#include "audio/AudioManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/null/NullAudioDevice.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Routine.h"
#include "platform/core/Tween.h"
#include "platform/scene/SceneLoader.h"
#include "startup/Bootstrap.h"
#include "support/TempDir.h"

namespace Quenbrook::Testing {

// Gives each test a fresh start within one process: SetUp clears the game's static state,
// redirects the data paths, opens a null audio device and captures debug output in `lines`, and
// TearDown undoes this. Derived fixtures call SetUp first and TearDown last in their own. Reset()
// may also be called in mid-test to imitate a restart, since it leaves the data paths and the
// temporary folder alone.
class StartupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Reset();
        Platform::Paths::SetPersistentDataPath(temp.Path() / "data");
        Platform::Paths::SetPackagedDataPath(std::filesystem::path(QB_BUILD_DIR) / "content" / "packaged");
        Platform::AudioSystem::Open(std::make_unique<Platform::NullAudioDevice>(48000));
        DebugUtil::output = [this](Platform::LogType, std::string_view text) { lines.emplace_back(text); };
    }
    void TearDown() override {
        // Runs while the device is still open, so scenes and the audio manager go before the
        // output they use.
        Reset();
        Platform::AudioSystem::Close();
        Platform::Paths::SetPersistentDataPath({});
        Platform::Paths::SetPackagedDataPath({});
        // The handler holds `this`; a log line after the fixture is gone would write into a
        // destroyed `lines`.
        DebugUtil::output = nullptr;
    }
    static void Reset() {
        Platform::SceneLoader::Reset();
        Platform::Routines::StopAll();
        Platform::Tween::CancelAll();
        Platform::Log::ResetHandler();
        AudioManager::Destroy();
        Platform::AudioMixer::ResetBuiltIns();
        AssetBundleManager::UnloadAssetBundle(std::nullopt, false);
        AssetBundleManager::assetBundlePath = "/";
        Localization::ClearLanguages();
        Localization::ClearTextData();
        Bootstrap::Initialized = false;
        Bootstrap::eventSystem.Reset();
        Bootstrap::twitterInit.Reset();
        Bootstrap::twitterKitStartup = nullptr;
        Bootstrap::engine = nullptr;
    }
    bool Logged(const std::string& start) const {
        for (const std::string& line : lines) {
            // With position 0, rfind tries only the start of the line, which makes this a prefix
            // test.
            if (line.rfind(start, 0) == 0) {
                return true;
            }
        }
        return false;
    }

    TempDir temp;
    std::vector<std::string> lines;  // what start-up's log handler wrote
};

}  // namespace Quenbrook::Testing
