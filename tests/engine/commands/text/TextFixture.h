// Runs scripts with the real text commands: a message box five characters wide in the fixed-metrics font,
// a name plate with its background, the speaker table, and frames of 1/60 s on a manual clock.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/InterpreterFixture.h"
#include "platform/core/Clock.h"
#include "platform/engine/Engine.h"

namespace Quenbrook::Platform {
class Text;
class Image;
class GameObject;
}  // namespace Quenbrook::Platform

namespace Quenbrook::Testing {

class TextFixture : public InterpreterFixture {
  protected:
    static constexpr double FRAME = 1.0 / 60.0;

    void SetUp() override;
    void TearDown() override;

    // Steps `count` frames of 1/60 s through the whole frame loop.
    void Frames(int count);
    // Steps frames until `done` holds; returns how many were needed (-1 after `limit`).
    int FramesUntil(const std::function<bool()>& done, int limit = 2000);
    // Steps frames until the running command has signalled completion.
    int UntilIdle() {
        return FramesUntil([] { return NE::NovelManager::GetCommandState() != Executing(); });
    }
    static NE::NovelManager::CommandState Executing() { return NE::NovelManager::CommandState::EXECUTE; }

    const std::string& Box() const;
    // The message box's own layout must be the one laid out from nothing for what it shows.
    void ExpectFreshLayout(const std::string& where) const;
    const std::string& Plate() const;
    float PlateAlpha() const;

    std::string nameTable = "湊\tMinato\tMinato\nカイ\tKai\tKai\n駅員\n";
    Platform::ManualClock clock;
    std::unique_ptr<Platform::Engine> engine;
    Platform::Text* box = nullptr;
    Platform::Text* plate = nullptr;
    Platform::Image* plateImage = nullptr;
};

}  // namespace Quenbrook::Testing
