// The character select screen's pictures.
#include "screens/menu/characterselect/CharacterSelectView.h"

#include <string>

// Gathers the screen's pictures and buttons into one list for SetViewItems; the character buttons
// come from the same count the controller binds by.
CharacterSelectView::CharacterSelectView() {
    using Quenbrook::ViewAssetType;
    std::vector<ViewItem> items = {
        ViewItem("Background", ViewAssetType::Image, COMMON_BUNDLE, false),
        ViewItem("TitleImage", ViewAssetType::Image, BUNDLE, true),
        ViewItem("FooterImage", ViewAssetType::Image, BUNDLE, true),
    };
    for (int charId = 1; charId <= CHARACTER_COUNT; ++charId) {
        // The fixed "0" suits one-digit numbers: 5 gives "Button05".
        items.emplace_back("Button0" + std::to_string(charId), ViewAssetType::Button, BUNDLE, true);
    }
    items.emplace_back("BackButton", ViewAssetType::Button, COMMON_BUNDLE, true);
    SetViewItems(std::move(items));
}
