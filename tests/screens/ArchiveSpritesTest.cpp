// Pictures named in the screens' scene and template files, found in the demo archives.
#include <memory>

#include <gtest/gtest.h>

#include "assets/ArchiveSprites.h"
#include "assets/AssetBundleManager.h"
#include "screens/ScreenTestSupport.h"

namespace Quenbrook::Testing {
namespace {

class ArchiveSpritesTest : public ScreenTest {};

TEST_F(ArchiveSpritesTest, NamesAreFoundInTheNamedArchiveOrTheTemplatesOwn) {
    Open();
    const auto own = ArchiveSprites::Find("EndText_eng", "ui/scenariomain/ChapterEnd");
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->name, "EndText_eng");
    const auto named = ArchiveSprites::Find("character/c_0001_01/c_0001_01", "scenes/CharacterIntro.json");
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->name, "c_0001_01");

    for (const auto& [name, file] : std::vector<std::pair<std::string, std::string>>{
             {"Missing", "ui/scenariomain/ChapterEnd"},         // not in the template's archive
             {"EndText_eng", "scenes/CharacterIntro.json"},     // a scene file has no archive of its own
             {"EndText_eng", "ChapterEnd"},                     // nor has a file without a folder
             {"no/such/archive/picture", "scenes/Intro.json"},  // no such archive
             {"../data/name", "ui/scenariomain/ChapterEnd"},    // no archive path
             {"ui/scenariomain/", "scenes/Intro.json"}}) {      // no picture name
        EXPECT_EQ(ArchiveSprites::Find(name, file), nullptr) << name << " in " << file;
    }
}

TEST_F(ArchiveSpritesTest, APictureIsDecodedOncePerArchiveOpeningWhileItIsHeld) {
    Open();
    const auto first = ArchiveSprites::Find("EndText_eng", "ui/scenariomain/ChapterEnd");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ArchiveSprites::Find("ui/scenariomain/EndText_eng", "scenes/Intro.json"), first);
    EXPECT_NE(ArchiveSprites::Find("EndText_jpn", "ui/scenariomain/ChapterEnd"), first);

    AssetBundleManager::UnloadAssetBundle("ui/scenariomain", true);  // reopened: a fresh picture
    const auto reopened = ArchiveSprites::Find("EndText_eng", "ui/scenariomain/ChapterEnd");
    ASSERT_NE(reopened, nullptr);
    EXPECT_NE(reopened, first);
    EXPECT_NE(reopened->texture, first->texture);

    // The table does not keep a picture alive that nothing shows.
    std::weak_ptr<Platform::Sprite> dropped =
        ArchiveSprites::Find("EndText_spa", "ui/scenariomain/ChapterEnd");
    EXPECT_TRUE(dropped.expired());
}

}  // namespace
}  // namespace Quenbrook::Testing
