// The goods table and the novel master files of the menu screens.
#include <map>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/localization/Localization.h"
#include "app/localization/TextAssets.h"
#include "assets/AssetBundleManager.h"
#include "engine/layer/Goods.h"
#include "engine/layer/LayerFixture.h"
#include "engine/layer/Master.h"
#include "platform/core/Errors.h"

namespace Quenbrook::Testing {
namespace {

using testing::ElementsAre;

// Runs the goods table and the novel master loaders on texts held in memory instead of archives.
// SetUp installs a reader that answers from the map `files`, and the loaders parse what it
// returns. The lookup happens at the time of the call, so a test can replace an entry and load
// again. Languages, reader and goods table are shared by the whole process, so they are put back
// after each test.
class GoodsMasterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Localization::ClearLanguages();
        // The languages are registered in the order of the name columns of a goods row, which
        // follow the id and the flag.
        Localization::AddLanguage(1, LanguageCode::Japanese, "jpn", "日本語");
        Localization::AddLanguage(2, LanguageCode::English, "eng", "English");
        Localization::AddLanguage(3, LanguageCode::Spanish, "spa", "Español");
        // The reader captures the fixture, so it must not outlive it; TearDown resets it for that
        // reason.
        Text::TextAssets::SetReader([this](const std::string& bundle, const std::string& asset) {
            const auto found = files.find(asset);
            // Only the bundle "data" answers. An unknown asset gives nullopt, which LoadGallery(4)
            // turns into an AssetBundleError.
            return bundle == "data" && found != files.end() ? std::optional<std::string>(found->second)
                                                            : std::nullopt;
        });
        NE::Goods::ResetTable();
    }
    void TearDown() override {
        Text::TextAssets::ResetReader();
        Localization::ClearLanguages();
        NE::Goods::ResetTable();
    }
    std::map<std::string, std::string> files = {
        {"goods", "1001\t2\t手紙\tLetter\tCarta\n1002\t0\t鍵\tKey\n"},
        {"story_01_002",
         "# chapters\n1\tscenario_01_02_001\tnone\t0/0/2\t0/0/0\t0\tA|一\tB|one\tC|uno\n"
         "\n2\ts\tnone\t0/0/0\t0/0/0\t1\t二\ttwo\tdos\r\n"},
        {"character_03", "1\tJulius\n2\tRosa\n"},
        {"gallery_01", "001\t01\t01\n001\t01\\t02\n"},
    };
};

TEST_F(GoodsMasterTest, GoodsAnswerRowFlagAndNameByLanguage) {
    EXPECT_THAT(NE::Goods::GetData("1001"), ElementsAre("2", "手紙", "Letter", "Carta"));
    EXPECT_EQ(NE::Goods::GetFlag("1001"), NE::Goods::FLAG_SNS_SHARE);
    EXPECT_EQ(NE::Goods::GetName("1001", LanguageCode::Japanese), "手紙");
    EXPECT_EQ(NE::Goods::GetName("1001", LanguageCode::Spanish), "Carta");
    EXPECT_EQ(NE::Goods::GetName("1002", LanguageCode::English), "Key");
    // Row 1002 ends after its second name, so the third language has no column to read.
    EXPECT_EQ(ErrorOf<ScriptDataException>([] { NE::Goods::GetName("1002", LanguageCode::Spanish); }),
              "not found lang Idx. lang=Spanish");
    // The unary plus turns each lambda into a plain function pointer; without it the three would
    // have different types and could not share one list.
    for (const auto& call : {+[] { NE::Goods::GetData("9"); }, +[] { NE::Goods::GetFlag("9"); },
                             +[] { NE::Goods::GetName("9", LanguageCode::English); }}) {
        EXPECT_EQ(ErrorOf<ScriptDataException>(call), "not found goodsId. value=9");
    }
}

TEST_F(GoodsMasterTest, MasterFilesKeepTheirRowsWithoutCommentsOrBlanks) {
    // The numbers are padded to two and three digits, so 1 and 2 name the file story_01_002.
    const auto story = NE::Master::LoadStory(1, 2);
    // Stops here on a wrong count, because the next lines index both rows.
    ASSERT_EQ(story.size(), 2u);
    EXPECT_EQ(story[0][0], "1");
    // The source row ends in a carriage return and a line feed, so this also shows that neither
    // stays in the last column.
    EXPECT_EQ(story[1][8], "dos");
    const auto characters = NE::Master::LoadCharacter(3);
    EXPECT_THAT(characters[1], ElementsAre("2", "Rosa"));
    EXPECT_THAT(NE::Master::LoadGallery(1), ElementsAre("001_01_01", "001_01_02"));
}

TEST_F(GoodsMasterTest, BadMasterFilesAreRefusedNamingTheFile) {
    const std::pair<std::string, std::string> cases[] = {
        {"1\tJulius", "invalid novel master data. character_03"},               // a single line
        {"# only\n\n# comments\n", "invalid novel master data. character_03"},  // nothing kept
        {"1\tJulius\n2\tRosa\textra\n", "invalid novel master data. file=character_03,line=2,columns=3"},
    };
    for (const auto& [text, message] : cases) {
        // Each round changes the text under the same name, so the check relies on LoadCharacter
        // reading the file again at each call.
        files["character_03"] = text;
        EXPECT_EQ(ErrorOf<ScriptDataException>([] { NE::Master::LoadCharacter(3); }), message) << text;
    }
    files["story_01_002"] = "1\ta\tb\n2\ta\tb\n";
    // Both rows have three columns where the story rows above have nine; the error names the first
    // of them.
    EXPECT_EQ(ErrorOf<ScriptDataException>([] { NE::Master::LoadStory(1, 2); }),
              "invalid novel master data. file=story_01_002,line=1,columns=3");
    EXPECT_THROW(NE::Master::LoadGallery(4), AssetBundleError);
}

}  // namespace
}  // namespace Quenbrook::Testing
