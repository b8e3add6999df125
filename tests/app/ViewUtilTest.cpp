// Filling images, buttons and texts from archives and the text table, with the errors that name the object.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <SDL_image.h>
#include <gtest/gtest.h>

#include "app/AppTestSupport.h"
#include "app/ViewUtil.h"
#include "app/localization/InMemoryTextAssets.h"
#include "app/localization/Localization.h"
#include "assets/AssetBundleManager.h"
#include "data/Cryptography.h"
#include "platform/archive/ArchiveWriter.h"
#include "platform/core/Errors.h"
#include "platform/core/Files.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/TempDir.h"

namespace Quenbrook::Testing {
namespace {

using Platform::GameObject;

// Runs ViewUtil against real encrypted archives in a temporary directory. The manager is given the
// same password and salt that Archive encrypts with; if the two differ, no archive can be read.
class ViewUtilTest : public AppWorldTest {
  protected:
    void SetUp() override {
        AppWorldTest::SetUp();
        // Several tests use the same archive names with different contents, so nothing loaded by
        // an earlier test may remain.
        AssetBundleManager::UnloadAssetBundle(std::nullopt, false);
        AssetBundleManager::assetBundlePath = temp.Path().generic_string();
        AssetBundleManager::password = "test-password";
        AssetBundleManager::salt = "test-salt-value";
    }
    // The archives are released and the path is reset while the temporary directory still exists;
    // as a fixture member it is removed only after TearDown.
    void TearDown() override {
        AssetBundleManager::UnloadAssetBundle(std::nullopt, false);
        AssetBundleManager::assetBundlePath = "/";
        AppWorldTest::TearDown();
    }

    // A PNG of `width` x 4 pixels: the width tells the pictures apart.
    std::vector<uint8_t> Png(int width) {
        auto texture = Platform::Texture::Solid(width, 4, 0xFF336699, "p");
        // Each picture goes through the same file, which is read back before the next call
        // overwrites it.
        const std::filesystem::path file = temp.Path() / "picture.png";
        // EXPECT and not ASSERT, since ASSERT can only be used in a function that returns void.
        EXPECT_EQ(IMG_SavePNG(texture->Surface(), file.c_str()), 0);
        return Platform::ReadAllBytes(file);
    }
    // Packs the named pictures, each with its own width, into one encrypted archive. The entries
    // carry the .png ending, while the tests ask for the asset without it.
    void Archive(const std::string& name, const std::map<std::string, int>& pictures) {
        Platform::ArchiveWriter writer;
        for (const auto& [asset, width] : pictures) {
            writer.Add(asset + ".png", Png(width));
        }
        const std::filesystem::path file = temp.Path() / name;
        // Names such as "ui/title" contain a folder, which has to exist before the file can be
        // written.
        std::filesystem::create_directories(file.parent_path());
        Platform::WriteAllBytesAtomic(
            file, Security::Cryptography::Encrypt(writer.Finish(), "test-password", "test-salt-value"));
    }
    // The button is optional so that a test can build an object that has the image but lacks the
    // button.
    static GameObject* WithImage(const char* name, bool button = false) {
        GameObject* object = GameObject::Create(name);
        object->AddComponent<Platform::Image>();
        if (button) {
            object->AddComponent<Platform::Button>();
        }
        return object;
    }
    // A missing sprite gives -1, which no picture can have as its width, so a failed check shows
    // that nothing was set.
    static float WidthOf(const std::shared_ptr<Platform::Sprite>& sprite) {
        return sprite ? sprite->Width() : -1;
    }

    TempDir temp;
};

// The language is added to both names: "eng" turns ui/title and logo into ui/title_eng and
// logo_eng, the picture 20 wide. An empty language adds nothing, not even the underscore, and
// gives the one 10 wide.
TEST_F(ViewUtilTest, ImageSpriteTakesTheLanguageSuffixOnBundleAndAsset) {
    Archive("ui/title", {{"logo", 10}});
    Archive("ui/title_eng", {{"logo_eng", 20}});
    GameObject* a = WithImage("Logo");
    GameObject* b = WithImage("Logo");
    ViewUtil::SetImageSprite({a, b}, "ui/title", "logo", "");
    EXPECT_EQ(WidthOf(a->GetComponent<Platform::Image>()->sprite), 10);
    ViewUtil::SetImageSprite({a, b}, "ui/title", "logo", "eng");
    EXPECT_EQ(WidthOf(a->GetComponent<Platform::Image>()->sprite), 20);
    EXPECT_EQ(WidthOf(b->GetComponent<Platform::Image>()->sprite), 20);
}

// The objects are handled in order, and the error is thrown on reaching Bare. By then Logo has its
// sprite, and it keeps it: a failed call is not undone.
TEST_F(ViewUtilTest, ImageSpriteOnAnObjectWithoutImageNamesItAndKeepsTheEarlierOnes) {
    Archive("ui/title", {{"logo", 10}});
    GameObject* first = WithImage("Logo");
    GameObject* bare = GameObject::Create("Bare");
    try {
        ViewUtil::SetImageSprite({first, bare}, "ui/title", "logo", "");
        // FAIL returns from the test and does not throw, so the catch below cannot mistake it for
        // the expected error.
        FAIL() << "no error";
    } catch (const GeneralException& error) {
        EXPECT_STREQ(error.what(),
                     "not found Image component in Bare. assetBundleName=ui/title,assetName=logo,lang=");
    }
    EXPECT_EQ(WidthOf(first->GetComponent<Platform::Image>()->sprite), 10);
}

// The object is fine here and the archive exists, so the error comes from the asset layer and has
// a different type from the one for a missing component. Only the asset name is checked in its
// text.
TEST_F(ViewUtilTest, MissingPictureNamesTheArchiveAndAsset) {
    Archive("ui/title", {{"logo", 10}});
    try {
        ViewUtil::SetImageSprite({WithImage("Logo")}, "ui/title", "absent", "");
        FAIL() << "no error";
    } catch (const AssetBundleError& error) {
        EXPECT_NE(std::string(error.what()).find("absent"), std::string::npos) << error.what();
    }
}

// The state goes before the language in the asset name: start becomes start_press_jpn and
// start_disable_jpn. The archive has no highlighted picture, which leaves that state null and is
// not an error.
TEST_F(ViewUtilTest, ButtonSpriteSetsTheStatePicturesThatExist) {
    Archive("ui/home_jpn", {{"start_jpn", 10}, {"start_press_jpn", 11}, {"start_disable_jpn", 12}});
    GameObject* object = WithImage("Start", true);
    ViewUtil::SetButtonSprite({object}, "ui/home", "start", "jpn");
    auto* button = object->GetComponent<Platform::Button>();
    EXPECT_EQ(WidthOf(object->GetComponent<Platform::Image>()->sprite), 10);
    EXPECT_EQ(WidthOf(button->spriteState.pressedSprite), 11);
    EXPECT_EQ(WidthOf(button->spriteState.disabledSprite), 12);
    EXPECT_EQ(button->spriteState.highlightedSprite, nullptr);
    EXPECT_EQ(button->transition, Platform::SelectableTransition::SpriteSwap);
}

// Plain has an image but no button. The message names both components because it is the same
// whichever of them is missing.
TEST_F(ViewUtilTest, ButtonSpriteWithoutButtonIsAnErrorAfterTheEarlierObjects) {
    Archive("ui/home", {{"start", 10}});
    GameObject* good = WithImage("Start", true);
    GameObject* imageOnly = WithImage("Plain");
    try {
        ViewUtil::SetButtonSprite({good, imageOnly}, "ui/home", "start", "");
        FAIL() << "no error";
    } catch (const GeneralException& error) {
        EXPECT_STREQ(
            error.what(),
            "not found Button or Image component in Plain. assetBundleName=ui/home,assetName=start,lang=");
    }
    EXPECT_EQ(WidthOf(good->GetComponent<Platform::Image>()->sprite), 10);
}

TEST_F(ViewUtilTest, TextComesFromTheTableAndAnObjectWithoutTextIsAnError) {
    InMemoryTextAssets texts;
    Localization::ClearLanguages();
    Localization::ClearTextData();
    // The languages are registered in the order of the columns in the table below: after the text
    // id comes Japanese, then English.
    Localization::AddLanguage(1, LanguageCode::Japanese, "jpn", "日本語");
    Localization::AddLanguage(2, LanguageCode::English, "eng", "english");
    texts.Put("data", "localize_text", "0000-0008\t閉じる\tClose\n");
    GameObject* label = GameObject::Create("Label");
    label->AddComponent<Platform::Text>();
    ViewUtil::SetText({label}, "0000-0008", LanguageCode::English);
    EXPECT_EQ(label->GetComponent<Platform::Text>()->text, "Close");
    // The label is filled before the empty object raises the error, so its text changes from Close
    // to the Japanese one although the call fails.
    try {
        ViewUtil::SetText({label, GameObject::Create("Empty")}, "0000-0008", LanguageCode::Japanese);
        FAIL() << "no error";
    } catch (const GeneralException& error) {
        EXPECT_STREQ(error.what(), "not found Text component in Empty. textId=0000-0008,lang=Japanese");
    }
    EXPECT_EQ(label->GetComponent<Platform::Text>()->text, "閉じる");
    // The languages and texts are static and would otherwise be found by later tests.
    Localization::ClearTextData();
    Localization::ClearLanguages();
}

// Each field is first given a value different from the one expected, so a field that InitLayoutBox
// did not touch would fail its check.
TEST_F(ViewUtilTest, InitLayoutBoxCentresAndResets) {
    Platform::RectTransform& box = GameObject::Create("Box")->Transform();
    box.anchorMin = {0, 0};
    box.anchorMax = {1, 1};
    box.pivot = {0, 1};
    box.anchoredPosition = {5, 6};
    box.localScale = {2, 2, 2};
    box.localEulerZ = 30;
    ViewUtil::InitLayoutBox(box);
    EXPECT_EQ(box.anchorMin, (Platform::Vector2{0.5f, 0.5f}));
    EXPECT_EQ(box.anchorMax, (Platform::Vector2{0.5f, 0.5f}));
    EXPECT_EQ(box.pivot, (Platform::Vector2{0.5f, 0.5f}));
    EXPECT_EQ(box.anchoredPosition, (Platform::Vector2{0, 0}));
    EXPECT_EQ(box.localScale.x, 1);
    EXPECT_EQ(box.localEulerZ, 0);
}

}  // namespace
}  // namespace Quenbrook::Testing
