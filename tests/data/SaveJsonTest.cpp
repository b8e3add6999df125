// The JSON layout of the save records against golden files, and how the reader treats odd documents.
#include <filesystem>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "data/SaveJson.h"
#include "platform/core/Files.h"

namespace Quenbrook::NovelEngine::Data {
namespace {

std::string Golden(const std::string& name) {
    // ToJson ends without a line break, so trailing line breaks are cut off here and a fixture
    // file may end with one.
    std::string text =
        Platform::ReadAllText(std::filesystem::path(QB_SOURCE_DIR) / "tests/data/fixtures" / name);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    return text;
}

// The record that gamedata_golden.json holds, built through the accessors the game uses.
GameData GoldenGame() {
    GameData game(3);
    game.latestCharId = 2;
    // This value is beyond 2^53 and has no exact double form, so passing it through a double on
    // the way to or from JSON would change its last digits.
    game.lastSavedTime = 638712345678901234;
    // Set returns a reference to the stored record, so the lines below fill the record inside the
    // map.
    CharacterSlotData& prologue = game.character.Set(0, CharacterSlotData(0));
    prologue.storyId = 1;
    prologue.scenarioId = 1;
    ScenarioData& opening = prologue.Story(1).Scenario(1);
    for (int line : {0, 3, 5}) {
        opening.AddReadLine(line);
    }
    opening.status = ScenarioProgress::COMPLETE;
    CharacterSlotData& second = game.character.Set(2, CharacterSlotData(2));
    second.storyId = 1;
    second.scenarioId = 2;
    second.line = 41;
    StoryData& story = second.Story(1);
    ScenarioData& current = story.Scenario(2);  // created before scenario 1: the list keeps that order
    current.AddReadLine(2);
    current.AddReadLine(1);
    current.status = ScenarioProgress::OPEN;
    // Called only for its side effect: the lookup creates scenario 1 as CLOSE with no read lines,
    // after scenario 2.
    story.Scenario(1);
    story.SetBranchResult("b2_1", 2, true);
    // A disabled choice keeps its result 1 in the record, so the layout has to carry both the
    // result and the enabled flag.
    story.SetBranchResult("b2_0", 1, false);
    return game;
}

GlobalData GoldenGlobal() {
    GlobalData global;
    // Non-ASCII text, so the comparison also covers how such characters are written.
    global.userName = "ひなた";
    global.bgmVolume = 0.5f;
    global.seVolume = 0.1f;
    global.voiceVolume = 0.0f;
    global.textSpeed = 82.0f;
    global.mainLanguage = 22;
    global.subLanguage = 10;
    global.currentLanguage = 10;
    global.identityProvider = IdentityProviders::Twitter;
    global.character.TryAdd(0, CharacterGlobalData(0));
    CharacterGlobalData& first = global.character.Set(1, CharacterGlobalData(1));
    first.AddSteel("st_1_02");
    first.AddSteel("st_1_01");
    // The record is filled by hand because AddGoods would stamp the current time, and the golden
    // text needs a fixed date.
    GoodsData goods;
    goods.goods = "share_1_3";
    goods.date = "2026/12/23 09:15:00";
    global.goods.TryAdd(goods.goods, goods);
    return global;
}

TEST(SaveJsonTest, GameDataMatchesTheGoldenLayout) {
    EXPECT_EQ(ToJson(GoldenGame()), Golden("gamedata_golden.json"));
}

TEST(SaveJsonTest, GlobalDataMatchesTheGoldenLayout) {
    EXPECT_EQ(ToJson(GoldenGlobal()), Golden("globaldata_golden.json"));
}

TEST(SaveJsonTest, GoldenDocumentsReadBackUnchanged) {
    for (const char* name : {"gamedata_golden.json"}) {
        // Reading and writing again must give the same text, so a field lost on reading or a list
        // in another order shows up as a difference.
        EXPECT_EQ(ToJson(GameDataFromJson(Golden(name))), Golden(name));
    }
    EXPECT_EQ(ToJson(GlobalDataFromJson(Golden("globaldata_golden.json"))), Golden("globaldata_golden.json"));
}

TEST(SaveJsonTest, ReadingRebuildsTheMaps) {
    GameData game = GameDataFromJson(Golden("gamedata_golden.json"));
    EXPECT_EQ(game.slot, 3);
    EXPECT_EQ(game.lastSavedTime, 638712345678901234);
    StoryData& story = game.Character(2).Story(1);
    EXPECT_EQ(story.Scenario(2).status, ScenarioProgress::OPEN);
    EXPECT_TRUE(story.Scenario(2).IsReadLine(1));
    EXPECT_EQ(story.GetBranchResult("b2_1"), 2);
    // The document holds result 1 for "b2_0", but the choice is disabled and therefore reads as 0.
    EXPECT_EQ(story.GetBranchResult("b2_0"), 0);
    // Scenario 2 is OPEN and scenario 1 is CLOSE, which combines to OPEN.
    EXPECT_EQ(story.GetProgressStatus(), ScenarioProgress::OPEN);

    GlobalData global = GlobalDataFromJson(Golden("globaldata_golden.json"));
    EXPECT_FLOAT_EQ(global.seVolume, 0.1f);
    EXPECT_EQ(global.identityProvider, IdentityProviders::Twitter);
    EXPECT_EQ(global.character.At(1).steelId.front(), "st_1_02");
    EXPECT_EQ(global.goods.At("share_1_3").date, "2026/12/23 09:15:00");
}

TEST(SaveJsonTest, FloatsAreWrittenAsTheirShortestForm) {
    GlobalData global;
    // As a double, 0.1f is 0.10000000149..., so the text "0.1" is only possible if the value is
    // shortened as a float. Whole numbers keep their ".0".
    const struct {
        float value;
        const char* text;
    } cases[] = {{0.1f, "0.1"}, {0.7342f, "0.7342"}, {1.0f, "1.0"}, {82.0f, "82.0"}, {0.0f, "0.0"}};
    for (const auto& c : cases) {
        global.bgmVolume = c.value;
        const std::string json = ToJson(global);
        // The comma after the number is part of the search, so a longer form such as 0.10000000149
        // does not match by its beginning.
        EXPECT_NE(json.find(std::string("\"bgmVolume\":") + c.text + ","), std::string::npos) << json;
        EXPECT_EQ(GlobalDataFromJson(json).bgmVolume, c.value);
    }
}

TEST(SaveJsonTest, UnknownKeysAreIgnoredAndMissingKeysStayZero) {
    // "future" and "extra" are unknown keys at two depths, one holding a nested value. Most known
    // fields are left out on purpose.
    const GameData game =
        GameDataFromJson(R"({"future":{"x":[1,2]},"slot":5,"dataValues":[{"charId":1,"extra":true,)"
                         R"("storyValues":[{"storyId":2,"scenarioValues":[{"scenarioId":4}]}]}]})");
    EXPECT_EQ(game.slot, 5);
    EXPECT_EQ(game.latestCharId, 0);
    const CharacterSlotData& character = game.Character(1);
    EXPECT_EQ(character.line, 0);
    // Find is used because it does not add a missing record, as Story would.
    const StoryData& story = *character.story.Find(2);
    // The story has no charId of its own, and it reads as 0 although the story sits inside
    // character 1. The reader does not pass the owner's id down.
    EXPECT_EQ(story.charId, 0);
    EXPECT_TRUE(story.branch->empty());
    const ScenarioData& scenario = *story.scenario.Find(4);
    EXPECT_EQ(static_cast<int>(scenario.status), 0);
    EXPECT_TRUE(scenario.readLines->lines.empty());
}

TEST(SaveJsonTest, GlobalDocumentFromBeforeGoodsReadsWithNoGoods) {
    const GlobalData global = GlobalDataFromJson(R"({"userName":"a","bgmVolume":0.25,"mainLanguage":34,)"
                                                 R"("characterValues":[{"charId":0,"steelId":["s"]}]})");
    EXPECT_TRUE(global.goods.empty());
    EXPECT_EQ(global.mainLanguage, 34);
    // The constructor sets subLanguage to 10, yet a missing key reads as 0. A field absent from
    // the document does not fall back to the constructor's default.
    EXPECT_EQ(global.subLanguage, 0);
    EXPECT_EQ(global.textSpeed, 0);
    EXPECT_EQ(global.character.At(0).steelId.size(), 1u);
}

TEST(SaveJsonTest, BadDocumentsFailNamingTheField) {
    // The expected text starts with the path to the bad value, with list indexes counting from 0.
    // 4294967296 is 2^32, which would turn into slot 0 if it were cut to 32 bits, so it has to be
    // refused as out of range.
    const struct {
        const char* json;
        const char* field;
    } cases[] = {
        {R"({"slot":"3"})", "slot: expected an integer"},
        {R"({"slot":1.5})", "slot: expected an integer"},
        {R"({"slot":4294967296})", "slot: integer out of range"},
        {R"({"dataValues":{}})", "dataValues: expected an array"},
        {R"({"dataValues":[{"charId":1},{"charId":1}]})", "dataValues: duplicate key 1"},
        {R"({"dataValues":[{"storyValues":[{"scenarioValues":[{"readLines":{"lines":["x"]}}]}]}]})",
         "dataValues[0].storyValues[0].scenarioValues[0].readLines.lines[0]: expected an integer"},
        {R"({"dataValues":[{"storyValues":[{"branchValues":[{"branchId":"b","enabled":1}]}]}]})",
         "dataValues[0].storyValues[0].branchValues[0].enabled: expected true or false"},
        {R"({"dataValues":[{"storyValues":[{"branchValues":[{"branchId":"b"},{"branchId":"b"}]}]}]})",
         "dataValues[0].storyValues[0].branchValues: duplicate key \"b\""},
        {R"([1,2])", "document: expected an object"},
        {R"({"slot":1)", "not a JSON document"},
        {"", "not a JSON document"},
        // Found by fuzzing: a number too large for a double escaped as the JSON library's own exception.
        {R"({"slot":106666666E666666666666666566666666666666})", "not a JSON document"},
    };
    for (const auto& c : cases) {
        try {
            // Each document must fail with SaveDataFormatError. Another exception type would
            // escape the catch below and end the test, and no exception at all is recorded as a
            // failure while the loop goes on.
            GameDataFromJson(c.json);
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const SaveDataFormatError& error) {
            EXPECT_NE(std::string(error.what()).find(c.field), std::string::npos) << error.what();
        }
    }
    EXPECT_THROW(GlobalDataFromJson(R"({"goodsValues":[{"goods":1}]})"), SaveDataFormatError);
    // 1e999 does not fit in a double. The other two readers must also report that as
    // SaveDataFormatError.
    EXPECT_THROW(GlobalDataFromJson(R"({"status":1e999})"), SaveDataFormatError);
    EXPECT_THROW(UserCognitoDataFromJson(R"([1e999])"), SaveDataFormatError);
}

TEST(SaveJsonTest, InvalidUtf8TextFailsTheWrite) {
    GlobalData global;
    // The bytes 0xFF and 0xFE never occur in UTF-8, so this name cannot become JSON text.
    global.userName = "\xff\xfe";
    EXPECT_THROW(ToJson(global), SaveDataFormatError);
}

// Found by fuzzing: 5.3E60 read as an infinite volume, which was then written as null, so the next save
// of the record could not be read back.
TEST(SaveJsonTest, NumbersBeyondTheFloatRangeAreRefusedOnReadAndWrite) {
    try {
        // 5.3E60 fits in a double but not in a float, whose largest value is about 3.4e38. It
        // therefore parses as JSON and has to be refused at the field, by name.
        GlobalDataFromJson(R"({"userName":"ひなた","seVolume":0.1,"voiceVolume":5.3E60,"textSpeed":862.0})");
        ADD_FAILURE() << "no error";
    } catch (const SaveDataFormatError& error) {
        EXPECT_NE(std::string(error.what()).find("voiceVolume: number out of range"), std::string::npos)
            << error.what();
    }
    EXPECT_THROW(GlobalDataFromJson(R"({"bgmVolume":-1e39})"), SaveDataFormatError);
    // This is the largest float written out as a double, so the limit itself still reads.
    EXPECT_EQ(GlobalDataFromJson(R"({"textSpeed":3.4028234663852886e38})").textSpeed,
              std::numeric_limits<float>::max());

    // JSON has no notation for infinity or NaN, so the writer must refuse both and name the field.
    for (float bad : {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        GlobalData global;
        global.voiceVolume = bad;
        try {
            ToJson(global);
            ADD_FAILURE() << "wrote " << bad;
        } catch (const SaveDataFormatError& error) {
            EXPECT_NE(std::string(error.what()).find("voiceVolume"), std::string::npos) << error.what();
        }
    }
}

TEST(SaveJsonTest, CloudDocumentLayout) {
    UserCognitoData document;
    // The cloud document carries whole JSON documents as strings, so their quotes are escaped once
    // more in the outer text. The list entries keep their number and order both ways.
    document.globalData = R"({"userName":"x"})";
    document.gameData = {"{}", "", ""};
    const std::string json = ToJson(document);
    EXPECT_EQ(json, R"({"globalData":"{\"userName\":\"x\"}","gameData":["{}","",""]})");
    const UserCognitoData read = UserCognitoDataFromJson(json);
    EXPECT_EQ(read.globalData, document.globalData);
    EXPECT_EQ(read.gameData, document.gameData);
    EXPECT_TRUE(UserCognitoData().gameData.empty());
}

}  // namespace
}  // namespace Quenbrook::NovelEngine::Data
