// Tests of "qbtool routes": the walk over a small story, with a chapter and a label no choice reaches.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Files.h"
#include "support/TempDir.h"
#include "tools/QbToolRunner.h"

namespace Quenbrook {
namespace {

namespace fs = std::filesystem;

// Writes a four-chapter story for character 7 and checks what the walk prints about it. The points
// in the branch table, the ranges in the story table and the jumps in the scenarios depend on each
// other, so changing one number shifts the expected routes and errors. Each test runs the tool
// anew on the same tables; the last one leaves them out and walks the demo stories.
class RoutesCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(Testing::QbToolPath())) << "build the qbtool target first";
        fs::create_directories(temp.Path() / "tables");
        // Points per option: m1 gives 0 or 10, m2 gives 4 or 1. The four combinations total 4, 1,
        // 14 and 11.
        Write("branch.txt", "m1\t0\t10\nm2\t4\t1\n");
        // Chapter 1 leads to 2 below 10 points and to 3 from 10 on; chapter 3 leads to 4 from 15 on, which
        // no choice can reach (at most 10 + 4 points); chapter 2 is an ending.
        Write("story_07_001.txt",
              "1\tf\tnone\t0/9/2|10/99/3\t0/0/0\t0\tA|一\tA|one\tA|uno\n"
              "2\tf\tnone\t0/0/0\t7/1/1\t0\tB|二\tB|two\tB|dos\n"
              "3\tf\tnone\t0/14/0|15/99/4\t7/1/1\t0\tC|三\tC|three\tC|tres\n"
              "4\tf\tnone\t0/0/0\t0/0/0\t0\tD|四\tD|four\tD|cuatro\n");
        Write("scenario_07_01_001.txt",
              "テキスト\t\tあ\ta\ta\n"
              "分岐\tm1\tx/い/i/i\ty/う/u/u\n"
              "ラベル\tx\n"
              "ラベル\ty\n"
              "分岐\tm2\tp/え/e/e\tq/お/o/o\n"
              "ラベル\tp\n"
              "ラベル\tq\n");
        Write("scenario_07_01_002.txt", "テキスト\t\tか\tka\tka\n");
        // Chapter 3 is entered with 11 to 14 points, so the jump goes to "seen" each time and
        // passes over "unseen".
        Write("scenario_07_01_003.txt",
              "親密度ジャンプ\t0/100/seen\t101/200/unseen\n"
              "ラベル\tunseen\n"
              "ラベル\tseen\n"
              "テキスト\t\tき\tki\tki\n");
        Write("scenario_07_01_004.txt", "テキスト\t\tく\tku\tku\n");
    }
    void Write(const std::string& name, const std::string& text) {
        const std::vector<uint8_t> bytes(text.begin(), text.end());
        Platform::WriteAllBytesAtomic(temp.Path() / "tables" / name, bytes);
    }
    Testing::ToolResult Routes() {
        return Testing::RunQbTool({"routes", "--char", "7", "--tables", (temp.Path() / "tables").string()},
                                  temp.Path());
    }

    Testing::TempDir temp;
};

TEST_F(RoutesCommandTest, PrintsEachChapterWithAShortestRouteAndItsIntimacyRange) {
    const auto result = Routes();
    EXPECT_NE(result.out.find("chapter 1: start, choices -, intimacy 0..0\n"), std::string::npos)
        << result.out;
    // The range covers every way into the chapter, the choices show just one: m1=1,m2=1 makes 4,
    // and m2=2 would make the 1.
    EXPECT_NE(result.out.find("chapter 2: after chapter 1, choices m1=1,m2=1, intimacy 1..4\n"),
              std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("ending 2: end of chapter 2, choices m1=1,m2=1, intimacy 1..4\n"),
              std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("chapter 3: after chapter 1, choices m1=2,m2=1, intimacy 11..14\n"),
              std::string::npos)
        << result.out;
    // Chapter 3 is an ending too, because 11 to 14 falls in its 0/14/0 range. The exit status is
    // left to the next test, since this story also has errors.
    EXPECT_NE(result.out.find("ending 3: end of chapter 3, choices m1=2,m2=1, intimacy 11..14\n"),
              std::string::npos)
        << result.out;
}

TEST_F(RoutesCommandTest, WhatNoCombinationReachesIsAnError) {
    const auto result = Routes();
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(
        result.err.find("data/scenario_07_01_004: error: chapter 4 is reached by no combination of choices"),
        std::string::npos)
        << result.err;
    EXPECT_NE(
        result.err.find("data/scenario_07_01_003: error: the label \"unseen\" is reached by no combination"),
        std::string::npos)
        << result.err;
    // The opening quote is part of the search, so the message about "unseen" does not match it.
    EXPECT_EQ(result.err.find("\"seen\" is reached"), std::string::npos) << result.err;
}

TEST_F(RoutesCommandTest, TheDemoStoriesAreFullyReachable) {
    for (const char* character : {"1", "2", "3", "4", "5"}) {
        // Without --tables the story from SetUp plays no part; the temporary folder just takes the
        // captured streams.
        const auto result = Testing::RunQbTool({"routes", "--char", character}, temp.Path());
        EXPECT_EQ(result.status, 0) << "character " << character << ":\n" << result.out << result.err;
    }
}

}  // namespace
}  // namespace Quenbrook
