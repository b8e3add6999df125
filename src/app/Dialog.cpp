// The game's dialog pictures.
#include "app/Dialog.h"

#include "assets/AssetBundleManager.h"
#include "platform/archive/SpriteFromAsset.h"
#include "platform/text/Fonts.h"

// The archive "ui/common" must be available before this runs, because the loaded assets are
// dereferenced at once. The base dialog's `setting` receives the font and both pictures.
void Dialog::PreInitialize() {
    using namespace Quenbrook;
    setting.font = Platform::Fonts::Default();
    setting.backgroundImage = Platform::SpriteFromAsset(
        *AssetBundleManager::LoadAsset<Platform::SpriteAsset>("ui/common", "dialog"));
    setting.buttonImage = Platform::SpriteFromAsset(
        *AssetBundleManager::LoadAsset<Platform::SpriteAsset>("ui/common", "button"));
}
