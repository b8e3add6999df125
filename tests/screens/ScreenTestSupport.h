// The screens' tests run the whole game headless on the built demo content, with time stepped on a manual
// clock, and write their screenshots to the build's test output.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "data/UserData.h"
#include "engine/NovelManager.h"
#include "engine/ScenarioScreenFlags.h"
#include "platform/core/Clock.h"
#include "platform/system/Application.h"
#include "startup/GameRunner.h"
#include "startup/StartupTestSupport.h"

namespace Quenbrook::Testing {

class ScreenTest : public StartupTest {
  protected:
    static constexpr double FRAME = 1.0 / 60;

    void SetUp() override {
        StartupTest::SetUp();
        options.headless = true;
        options.content = std::filesystem::path(QB_BUILD_DIR) / "content";
        options.clock = &clock;
        NovelEngine::ScenarioScreenFlags::Reset();
    }
    void TearDown() override {
        NovelEngine::NovelManager::Destroy();
        session.reset();
        NovelEngine::ScenarioScreenFlags::Reset();
        Platform::Application::CancelQuit();
        StartupTest::TearDown();
    }

    // Starts the game on `scene` and runs its first frames.
    void Open(const std::string& scene = "Title") {
        options.scene = scene;
        session = std::make_unique<GameSession>(options);
        Frames(2);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            clock.Advance(FRAME);
            session->Step();
        }
    }
    // Steps frames of 1/60 s until `seconds` have passed.
    void Advance(double seconds) { Frames(int(seconds / FRAME + 0.5)); }

    static void SetLanguage(LanguageCode lang) {
        UserData::global.currentLanguage = static_cast<int>(lang);
        UserData::global.mainLanguage = static_cast<int>(lang);
    }

    // Writes the last drawn frame to <build>/test_output/screens/<name>.png (never part of the sources).
    std::filesystem::path Shot(const std::string& name) {
        const std::filesystem::path folder = std::filesystem::path(QB_BUILD_DIR) / "test_output" / "screens";
        std::filesystem::create_directories(folder);
        const std::filesystem::path file = folder / (name + ".png");
        session->SavePng(file);
        return file;
    }

    GameOptions options;
    Platform::ManualClock clock;
    std::unique_ptr<GameSession> session;
};

}  // namespace Quenbrook::Testing
