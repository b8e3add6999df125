// The variants the viewer shows.
#include "screens/menu/gallery/GalleryThumbnailModel.h"

#include "data/UserData.h"
#include "screens/menu/gallery/StillId.h"

// Readies the viewer's shared state and picks a still's seen variants out of the save data by
// still number.
void GalleryThumbnailModel::Initialize() {
    if (charId == 0) {
        charId = 1;
    }
    // The flag is static, so a viewer left in mid-move would otherwise leave the next one locked.
    buttonFlg = true;
}

std::vector<std::string> GalleryThumbnailModel::getSteelIds(const std::string& thumbName) {
    std::vector<std::string> variants;
    const std::optional<int> still = StillId::LeadingNumber(StillId::StillPart(thumbName));
    const auto* record = UserData::global.character.Find(charId);
    if (!still || !record) {
        return variants;
    }
    for (const std::string& stored : record->steelId) {
        // For still 02, "02_01" and "02_03" are kept and "03_01" is passed over.
        if (StillId::LeadingNumber(stored) == still) {
            variants.push_back(stored);
        }
    }
    return variants;
}
