// The replaceable source of text assets used by the localization table and the master-data readers.
#include "app/localization/TextAssets.h"

#include <utility>

#include "assets/AssetBundleManager.h"
#include "platform/archive/ArchiveAssets.h"

namespace Quenbrook::Text {
namespace {

// Sends every text read through one replaceable function, which starts out as this archive reader;
// Read calls whichever is current.
std::optional<std::string> ReadFromArchives(const std::string& bundle, const std::string& asset) {
    if (!AssetBundleManager::Contains(bundle, asset))
        return std::nullopt;
    // The result is dereferenced at once, so the Contains check above has to turn an absent asset
    // into an empty result first.
    return AssetBundleManager::LoadAsset<Platform::TextAsset>(bundle, asset)->text;
}

TextAssets::Reader& CurrentReader() {
    // Built on the first call, so it is ready even for code that runs during static
    // initialization.
    static TextAssets::Reader reader = ReadFromArchives;
    return reader;
}

}  // namespace

std::optional<std::string> TextAssets::Read(const std::string& bundle, const std::string& asset) {
    return CurrentReader()(bundle, asset);
}

void TextAssets::SetReader(Reader reader) {
    CurrentReader() = std::move(reader);
}

void TextAssets::ResetReader() {
    CurrentReader() = ReadFromArchives;
}

}  // namespace Quenbrook::Text
