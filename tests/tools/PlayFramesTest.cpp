// Tests of the frame loop of "qbtool play": going straight to the next frame in which something is due gives
// the same events at the same frame times as running every frame.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tools/PlayToolTest.h"

namespace Quenbrook {
namespace {

namespace fs = std::filesystem;

// Text (typed at the default speed, with a line break), waits long and short (one longer than the longest
// jump), music started and stopped with and without fades, effects once and looping, weather, the
// interface frame and a menu.
constexpr const char* SCRIPT =
    "BGM再生\t2\t1.5\n"
    "テキスト\t\t岬の一本道を上りきると、白い灯台が空に突き刺さるように立っていた。\ta\ta\n"
    "SE再生\t4\t0\n"
    "ウェイト\t0.3\n"
    "SE再生\t6\t1\n"
    "雨表示\t60\t12\n"
    "テキスト\t湊\t「……声が大きい。カモメが逃げた」\tb\tb\n"
    "ウェイト\t1.25\n"
    "UI非表示\n"
    "テキスト2\t湊\t𠮷田、あ\tc\tc\n"
    "分岐\tb1\tA/あ/a/a\tB/い/b/b\n"
    "ラベル\tA\n"
    "ウェイト\t0.2\n"
    "ラベル\tB\n"
    "UI表示\n"
    "雨非表示\n"
    "雪表示\n"
    "SE停止\n"
    "BGM停止\t2\n"
    "ウェイト\t0.01\n"
    "テキスト\t\tおわり。\td\td\n"
    "雪非表示\n"
    "BGM再生\t3\t0\n"
    "ウェイト\t75\n"
    "SE再生\t1\t0\n"
    "テキスト\t\t。\te\te\n";

class PlayFramesTest : public Testing::PlayToolTest {
  protected:
    void SetUp() override {
        PlayToolTest::SetUp();
        Write("tables/branch", "b1\t1\t5\n");
        Write("script.txt", SCRIPT);
    }
    // The timed transcript of both frame loops; they must be the same.
    std::string BothLoops(std::vector<std::string> args) {
        args.insert(args.begin(), "play");
        args.push_back("--times");
        const Testing::ToolResult jumping = Testing::RunQbTool(args, temp.Path());
        args.push_back("--every-frame");
        const Testing::ToolResult stepping = Testing::RunQbTool(args, temp.Path());
        EXPECT_EQ(jumping.status, stepping.status) << jumping.err << stepping.err;
        EXPECT_EQ(jumping.out, stepping.out);
        return jumping.status == 0 ? jumping.out
                                   : "status " + std::to_string(jumping.status) + ": " + jumping.err;
    }
    std::vector<std::string> ScriptArgs() const {
        return {"--script", (temp.Path() / "script.txt").string(), "--tables",
                (temp.Path() / "tables").string()};
    }
};

TEST_F(PlayFramesTest, LeavingOutIdleFramesKeepsEveryEventAtItsFrame) {
    for (const std::vector<std::string>& extra :
         {std::vector<std::string>{"--choices", "1"},
          std::vector<std::string>{"--choices", "2", "--start", "6"}}) {
        std::vector<std::string> args = ScriptArgs();
        args.insert(args.end(), extra.begin(), extra.end());
        const std::string out = BothLoops(args);
        ASSERT_NE(out.find(" complete\n"), std::string::npos) << out;
        // Time passed as the waits and the typing say: the last wait alone is 75 s.
        const double end = std::stod(out.substr(out.rfind('\n', out.size() - 2) + 1));
        EXPECT_GT(end, 75 + 0.3 + 1.25) << out;
    }
}

TEST_F(PlayFramesTest, TheTimesAreThoseOfTheFrameClock) {
    Write("script.txt", "ウェイト\t0.5\nテキスト\t\tあい\ta\ta\n");
    const std::string out = BothLoops(ScriptArgs());
    // 0.5 s is 32 frames of 1/64 s. The first step shows nothing; a step comes at the first frame 82 ms
    // after the last (593, 687 ms), and the one after the last character ends the typing (781 ms).
    EXPECT_NE(out.find("0.500000 exec 1 テキスト\n"), std::string::npos) << out;
    EXPECT_NE(out.find("0.781250 say 1 - あい\n"), std::string::npos) << out;
}

// Every demo chapter, along its first options; a chapter that needs a command class not built yet is left
// out, as in the content test.
TEST_F(PlayFramesTest, EveryDemoChapterGivesTheSameTimedTranscript) {
    if (!fs::exists(fs::path(QB_BUILD_DIR) / "content" / "packaged" / "Android" / "data")) {
        GTEST_SKIP() << "build the content first";
    }
    const int chapters[][3] = {{0, 1, 1}, {1, 1, 1}, {1, 1, 2}, {1, 1, 3}, {1, 1, 4},
                               {2, 1, 1}, {3, 1, 1}, {4, 1, 1}, {5, 1, 1}};
    int compared = 0;
    for (const auto& chapter : chapters) {
        const std::string out =
            BothLoops({"--char", std::to_string(chapter[0]), "--story", std::to_string(chapter[1]),
                       "--scenario", std::to_string(chapter[2]), "--choices", "1,1,1,1,1,1,1,1,1,1"});
        compared += out.find("not found class type.") == std::string::npos ? 1 : 0;
    }
    if (compared == 0) {
        GTEST_SKIP() << "every demo chapter waits for command classes";
    }
}

}  // namespace
}  // namespace Quenbrook
