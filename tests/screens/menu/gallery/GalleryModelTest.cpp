// What the grid shows of a character's stills, from the demo's gallery lists and a seen-still record, and
// which variants the viewer shows.
#include <string>
#include <vector>

#include "screens/menu/gallery/GalleryTestSupport.h"
#include "screens/menu/gallery/StillId.h"

namespace Quenbrook::Testing {
namespace {

// Character 1's stills in the demo: 01 (2 variants), 02 (3), 03, 04 (2), 05, 06 (2), 07, 08.
const std::vector<std::string> CHARACTER_1 = {"001_01_01", "001_02_01", "001_03_01", "001_04_01",
                                              "001_05_01", "001_06_01", "001_07_01", "001_08_01"};

// The still ids in the order of the grid, without their lock state.
std::vector<std::string> Ids(const GalleryModel::galleryCharData& data) {
    std::vector<std::string> ids;
    for (const auto& [id, unlocked] : data.thumbList) {
        ids.push_back(id);
    }
    return ids;
}

// Two rules work side by side: a still is unlocked only by its first variant, while its count
// takes in every seen variant. Seeing 02_02 and 02_03 gives 2 of 3 and leaves the still locked.
TEST_F(GalleryTest, CountsAndLocksFollowTheSeenVariants) {
    struct Case {
        const char* what;
        std::vector<std::string> seen;
        std::string still;  // of character 1
        bool unlocked;
        int seenCount;
        int total;
    };
    // The last case shows that the count follows the still number in the player's record and is
    // not matched against the list: 04_07 counts as 1 of 2 although the list has no such variant.
    const Case cases[] = {
        {"nothing seen", {}, "001_02_01", false, 0, 3},
        {"the first variant", {"02_01"}, "001_02_01", true, 1, 3},
        {"a later variant only", {"02_03"}, "001_02_01", false, 1, 3},
        {"two later variants", {"02_02", "02_03"}, "001_02_01", false, 2, 3},
        {"every variant", {"02_03", "02_01", "02_02"}, "001_02_01", true, 3, 3},
        {"another still's variants", {"01_01", "01_02", "03_01"}, "001_02_01", false, 0, 3},
        {"a still with one variant", {"03_01"}, "001_03_01", true, 1, 1},
        {"a variant the list does not have", {"04_07"}, "001_04_01", false, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // This has to replace the character's record, not add to it: the sixth case expects 0 for
        // still 02 right after a case in which all three variants were seen.
        Seen(1, c.seen);
        const GalleryModel::galleryCharData data = GalleryModel::getCharGalleryInfo(1);
        EXPECT_EQ(Ids(data), CHARACTER_1);
        // A still absent from the list would leave this false and pass for a locked one; the
        // comparison of the ids above rules that out.
        bool unlocked = false;
        for (const auto& [id, open] : data.thumbList) {
            if (id == c.still) {
                unlocked = open;
            }
        }
        EXPECT_EQ(unlocked, c.unlocked);
        EXPECT_EQ(data.collectList.at(c.still), (std::array<int, 2>{c.seenCount, c.total}));
    }
}

TEST_F(GalleryTest, ACharacterWithoutARecordHasEveryStillLocked) {
    // Character 1 has a still 01 with these variants too, so a lookup that mixed up the characters
    // would show here.
    Seen(2, {"01_01", "01_02"});  // another character's stills
    const GalleryModel::galleryCharData data = GalleryModel::getCharGalleryInfo(1);
    ASSERT_EQ(data.thumbList.size(), 8u);
    for (const auto& [id, unlocked] : data.thumbList) {
        EXPECT_FALSE(unlocked) << id;
        EXPECT_EQ(data.collectList.at(id)[0], 0) << id;
    }
    EXPECT_EQ(data.collectList.at("001_02_01")[1], 3);
    EXPECT_EQ(Ids(GalleryModel::getCharGalleryInfo(2)),
              (std::vector<std::string>{"002_01_01", "002_02_01", "002_03_01"}));
    EXPECT_TRUE(GalleryModel::getCharGalleryInfo(2).thumbList[0].second);
}

TEST_F(GalleryTest, AGalleryListIdThatIsNotThreePartsIsNamed) {
    // The second row has only two columns, which join to 002_02. The error names the list and that
    // id, so the row can be found.
    ReplaceGalleryList(2, "002\t01\t01\n002\t02\n");
    try {
        GalleryModel::getCharGalleryInfo(2);
        FAIL() << "no error";
    } catch (const ScriptDataException& error) {
        EXPECT_STREQ(error.what(), "invalid gallery id. file=gallery_02,id=002_02");
    }
}

TEST_F(GalleryTest, TheViewerShowsTheStillsSeenVariantsInTheOrderSeen) {
    // The result keeps the order of this record, 02_03 before 02_01. x_01 has no still number, and
    // 12_01 is still 12, not 2.
    Seen(1, {"02_03", "01_01", "02_01", "x_01", "2_02b", "12_01"});
    GalleryThumbnailModel::charId = 1;
    // Still numbers are compared as numbers: "2_02b" belongs to still 02.
    EXPECT_EQ(GalleryThumbnailModel::getSteelIds("001_02_01"),
              (std::vector<std::string>{"02_03", "02_01", "2_02b"}));
    EXPECT_EQ(GalleryThumbnailModel::getSteelIds("001_01_01"), (std::vector<std::string>{"01_01"}));
    EXPECT_TRUE(GalleryThumbnailModel::getSteelIds("001_05_01").empty());
    // An id without a still part matches nothing, and is no error.
    EXPECT_TRUE(GalleryThumbnailModel::getSteelIds("001").empty());
    GalleryThumbnailModel::charId = 3;  // no record
    EXPECT_TRUE(GalleryThumbnailModel::getSteelIds("003_01_01").empty());
}

TEST(GalleryModelsTest, ANewModelStartsOnTheFirstCharacterAndTheViewerMayMove) {
    // Only 0 is replaced by the first character; the 4 set below has to survive Initialize.
    GalleryModel::charId = 0;
    GalleryModel().Initialize();
    EXPECT_EQ(GalleryModel::charId, 1);
    GalleryModel::charId = 4;
    GalleryModel().Initialize();
    EXPECT_EQ(GalleryModel::charId, 4);
    GalleryThumbnailModel::charId = 0;
    // Set to false first, so that the true expected below can only come from Initialize.
    GalleryThumbnailModel::buttonFlg = false;
    GalleryThumbnailModel().Initialize();
    EXPECT_EQ(GalleryThumbnailModel::charId, 1);
    EXPECT_TRUE(GalleryThumbnailModel::buttonFlg);
    // The ids are static and this test has no fixture to put them back, so it leaves them at 0 for
    // the tests that follow.
    GalleryModel::charId = 0;
    GalleryThumbnailModel::charId = 0;
}

TEST(StillIdTest, Parts) {
    EXPECT_EQ(StillId::StillPart("001_02_01"), "02");
    EXPECT_EQ(StillId::StillPart("001_02"), "02");
    EXPECT_EQ(StillId::StillPart("001"), "");
    EXPECT_EQ(StillId::LeadingNumber("02_01"), 2);
    EXPECT_EQ(StillId::LeadingNumber("12"), 12);
    // Everything before the first underscore has to be digits. In "2a_01" and " 2_01" a number is
    // present, but it is not the whole part.
    for (const char* bad : {"", "_01", "x_01", "2a_01", " 2_01"}) {
        EXPECT_EQ(StillId::LeadingNumber(bad), std::nullopt) << bad;
    }
    // The character number is padded to three digits, and the still and variant are taken over as
    // they are.
    EXPECT_EQ(StillId::FullId(1, "02_01"), "001_02_01");
    EXPECT_EQ(StillId::FullId(12, "01_01"), "012_01_01");
    for (const char* good : {"001_02_01", "1_2_3"}) {
        EXPECT_TRUE(StillId::IsWellFormed(good)) << good;
    }
    // Three parts are needed, none of them empty. Their width is not checked, which is why "1_2_3"
    // passes above.
    for (const char* bad : {"", "001_02", "001_02_01_01", "001__01", "_02_01", "001_02_"}) {
        EXPECT_FALSE(StillId::IsWellFormed(bad)) << bad;
    }
}

}  // namespace
}  // namespace Quenbrook::Testing
