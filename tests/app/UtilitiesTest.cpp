// Scene-object search order, the game's log functions and its random numbers.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/AppTestSupport.h"
#include "app/DebugUtil.h"
#include "app/Math.h"
#include "app/SceneObjectUtil.h"
#include "assets/AssetLog.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace Quenbrook::Testing {
namespace {

using Platform::GameObject;

// A small tree with three objects called Item at different depths: one under an inactive panel,
// one directly under the canvas and one at the root. Each search order would meet them in a
// different sequence.
class SceneObjectUtilTest : public AppWorldTest {
  protected:
    void SetUp() override {
        AppWorldTest::SetUp();
        RegisterScene("Menu", R"({"objects": [
            {"name": "Canvas", "children": [
                {"name": "Panel", "active": false, "children": [{"name": "Item"}]},
                {"name": "Item"}]},
            {"name": "Item"}]})");
        scene = &Platform::SceneLoader::LoadSceneImmediate("Menu");
    }
    // Points to the loaded scene; null until SetUp has run.
    Platform::Scene* scene = nullptr;
};

// The search goes down Canvas, then Panel, and finds its Item first. A search level by level would
// return the root Item, and one that skipped inactive objects would return Canvas/Item. An unknown
// object or scene gives null.
TEST_F(SceneObjectUtilTest, FindTakesRootsInOrderEachDepthFirstIncludingInactive) {
    GameObject* found = SceneObjectUtil::Find(*scene, "Item");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Path(), "Canvas/Panel/Item");
    EXPECT_EQ(SceneObjectUtil::Find("Menu", "Canvas"), scene->GetRoot(0));
    EXPECT_EQ(SceneObjectUtil::Find(*scene, "Nothing"), nullptr);
    EXPECT_EQ(SceneObjectUtil::Find("NoScene", "Item"), nullptr);
}

TEST_F(SceneObjectUtilTest, FindsCollectsEveryMatchInTheSameOrder) {
    std::vector<std::string> paths;
    for (GameObject* object : SceneObjectUtil::Finds("Menu", "Item")) {
        paths.push_back(object->Path());
    }
    EXPECT_EQ(paths, (std::vector<std::string>{"Canvas/Panel/Item", "Canvas/Item", "Item"}));
    EXPECT_TRUE(SceneObjectUtil::Finds("NoScene", "Item").empty());
}

// The tag is put in brackets before the message, and an empty tag drops the brackets and the
// separator too.
TEST(DebugUtilTest, LogPrefixesTheTagAndWritesAnEmptyTagAlone) {
    LogCapture capture;
    DebugUtil::Log("hello", "info");
    DebugUtil::Log("plain", "");
    DebugUtil::LogWarning("careful");
    DebugUtil::LogError("broken");
    EXPECT_EQ(capture.Lines(), (std::vector<std::string>{"[info] : hello", "plain", "[warning] : careful",
                                                         "[error] : broken"}));
    for (const auto& entry : capture.Entries()) {
        EXPECT_EQ(entry.type, Platform::LogType::Log);  // one channel for all of them
    }
}

// The handler passes each log message to HandleLog. If that wrote through the log again it would
// call itself without end, so it writes to the output function instead. An empty stack trace adds
// nothing: "first" gives one entry, "second" gives two.
TEST(DebugUtilTest, HandleLogWritesMessageAndStackTraceToTheOutputWithoutFeedingItself) {
    std::vector<std::string> written;
    DebugUtil::output = [&](Platform::LogType, std::string_view text) { written.emplace_back(text); };
    Platform::Log::SetHandler(
        [](Platform::LogType type, std::string_view message) { DebugUtil::HandleLog(message, "", type); });
    Platform::Log::Error("first");
    DebugUtil::HandleLog("second", "at frame 1", Platform::LogType::Exception);
    // Both hooks are global, and the output function refers to the local vector, so they are
    // removed before the test ends.
    Platform::Log::ResetHandler();
    DebugUtil::output = nullptr;
    EXPECT_EQ(written, (std::vector<std::string>{"first", "second", "at frame 1"}));
}

TEST(DebugUtilTest, DumpSupportedTextureListsOneFormatPerLine) {
    LogCapture capture;
    DebugUtil::DumpSupportedTexture();
    // The whole list is a single log entry; the formats are separated by line breaks inside it.
    ASSERT_EQ(capture.Lines().size(), 1u);
    const std::string text = capture.Lines()[0];
    EXPECT_EQ(text.rfind("[info] : Support Texture Format\n", 0), 0u);
    EXPECT_NE(text.find("  ARGB32 : True\n"), std::string::npos);
    EXPECT_NE(text.find("  Alpha8 : False\n"), std::string::npos);
}

// The first call is made with the switch off and leaves no trace. With it on, an empty label
// removes its part of the line: "[Tag] : load : elapsed time" becomes "[Tag] : elapsed time".
TEST(DebugUtilTest, ElapsedTimeWritesOnlyWhenEnabled) {
    LogCapture capture;
    const auto start = std::chrono::steady_clock::now();
    DebugUtil::ElapsedTime(start, "Tag", "load");
    EXPECT_TRUE(capture.Lines().empty());
    DebugUtil::enableElapsedTime = true;
    DebugUtil::ElapsedTime(start, "Tag", "load");
    DebugUtil::ElapsedTime(start, "Tag", "");
    // Off again before the assertions, because a failed ASSERT leaves the test at once and would
    // keep the timings on for later tests.
    DebugUtil::enableElapsedTime = false;
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_EQ(capture.Lines()[0].rfind("[Tag] : load : elapsed time = ", 0), 0u);
    EXPECT_EQ(capture.Lines()[1].rfind("[Tag] : elapsed time = ", 0), 0u);
    EXPECT_EQ(capture.Lines()[1].substr(capture.Lines()[1].size() - 2), "ms");
}

// One switch serves the game's timings and the archive timings of the asset layer.
TEST(DebugUtilTest, TheElapsedTimeSwitchAlsoSwitchesTheArchiveTimings) {
    DebugUtil::enableElapsedTime = true;
    // The value is saved and the switch turned off before anything is checked, so both states are
    // seen and the switch ends up off.
    const bool assetsOn = Quenbrook::AssetLog::enableElapsedTime;
    DebugUtil::enableElapsedTime = false;
    EXPECT_TRUE(assetsOn);
    EXPECT_FALSE(Quenbrook::AssetLog::enableElapsedTime);
}

TEST(DebugUtilTest, DeleteLogFileRemovesOutputLogInThePersistentDirectory) {
    TempDir temp;
    Platform::Paths::SetPersistentDataPath(temp.Path());
    EXPECT_EQ(DebugUtil::LogFile(), temp.Path() / "output.log");
    const std::vector<uint8_t> bytes = {'x'};
    Platform::WriteAllBytesAtomic(DebugUtil::LogFile(), bytes);
    DebugUtil::DeleteLogFile();
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "output.log"));
    DebugUtil::DeleteLogFile();  // nothing there: no error
    // The path is static and the temporary directory goes with this test, so it must not stay set.
    Platform::Paths::SetPersistentDataPath({});
}

// Both ends of the range are allowed results, and a range of zero width gives exactly its one
// value.
TEST(MathTest, RandomStaysInItsRangeAndTheFixedValueReplacesEveryDraw) {
    for (int i = 0; i < 1000; ++i) {
        const float value = Math::Random(-2, 3);
        ASSERT_GE(value, -2.0f);
        ASSERT_LE(value, 3.0f);
    }
    EXPECT_EQ(Math::Random(4, 4), 4.0f);
    // A range written the other way round (a shake of -3 around 0 gives 3 .. -3) is still drawn from.
    float lowest = 3, highest = -3;
    // lowest and highest start at the opposite ends, so the first draw already moves them to real
    // values. Over 1000 draws a result on only one side of zero is practically impossible unless
    // the range has collapsed.
    for (int i = 0; i < 1000; ++i) {
        const float value = Math::Random(3, -3);
        ASSERT_GE(value, -3.0f);
        ASSERT_LE(value, 3.0f);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_LT(lowest, 0.0f);
    EXPECT_GT(highest, 0.0f);
    Math::randomValue = 0.25f;
    // 0.25 lies outside 10 to 20, which shows that the fixed value is returned as it is, neither
    // scaled nor clamped to the range.
    EXPECT_EQ(Math::Random(10, 20), 0.25f);
    // The fixed value is static and would otherwise replace the draws of later tests.
    Math::randomValue.reset();
}

}  // namespace
}  // namespace Quenbrook::Testing
