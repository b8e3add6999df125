// Screenshots of the gallery and the still viewer in the three languages, written to the build's test
// output for a person to look at.
#include <filesystem>
#include <string>

#include "screens/menu/gallery/GalleryTestSupport.h"

namespace Quenbrook::Testing {
namespace {

TEST_F(GalleryTest, Screenshots) {
    for (const auto& [lang, name] :
         {std::pair{LanguageCode::Japanese, "jpn"}, std::pair{LanguageCode::English, "eng"},
          std::pair{LanguageCode::Spanish, "spa"}}) {
        SetLanguage(lang);
        Seen(1, {"01_01", "01_02", "02_02", "03_01", "05_01", "06_02", "06_01"});
        OpenGallery(1);
        LoadAllThumbnails();
        Frames(2);
        EXPECT_GT(std::filesystem::file_size(Shot(std::string("gallery_") + name)), 0u);

        Tap(*Thumbnail(0, "001_06_01"));
        WaitForSceneChange();
        ASSERT_TRUE(IsOpen("GalleryThumbnail"));
        Frames(2);
        EXPECT_GT(std::filesystem::file_size(Shot(std::string("viewer_") + name)), 0u);
    }
}

}  // namespace
}  // namespace Quenbrook::Testing
