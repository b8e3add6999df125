// What the grid shows of a character's stills.
#include "screens/menu/gallery/GalleryModel.h"

#include <cstdio>
#include <set>
#include <string_view>

#include "data/UserData.h"
#include "engine/layer/Master.h"
#include "platform/core/Errors.h"
#include "screens/menu/gallery/StillId.h"

// Works out, for one character, how many variants of each still were seen out of those listed.
// getCharGalleryInfo checks the listed ids, brings the saved ones into the same full form, tallies
// both by still and then makes one entry per "_01" id. It only reads the save data.
void GalleryModel::Initialize() {
    if (charId == 0) {
        charId = 1;
    }
}

GalleryModel::galleryCharData GalleryModel::getCharGalleryInfo(int charId) {
    const std::vector<std::string> listed = Quenbrook::NovelEngine::Master::LoadGallery(charId);
    for (const std::string& id : listed) {
        if (!StillId::IsWellFormed(id)) {
            char file[32];
            std::snprintf(file, sizeof file, "gallery_%02d", charId);
            throw Quenbrook::ScriptDataException(std::string("invalid gallery id. file=") + file +
                                                 ",id=" + id);
        }
    }
    // A set, so a variant recorded twice counts once.
    std::set<std::string, std::less<>> seen;
    if (const auto* record = UserData::global.character.Find(charId)) {
        for (const std::string& stored : record->steelId) {
            seen.insert(StillId::FullId(charId, stored));
        }
    }
    // Counted once per still number, so the table costs one pass however many variants a still has.
    std::map<std::string_view, int, std::less<>> listedVariants;
    // The keys are views into the strings of listed and seen, so both must stay unchanged while
    // the maps are in use.
    std::map<std::string_view, int, std::less<>> seenVariants;
    for (const std::string& id : listed) {
        ++listedVariants[StillId::StillPart(id)];
    }
    for (const std::string& id : seen) {
        ++seenVariants[StillId::StillPart(id)];
    }

    galleryCharData data;
    for (const std::string& id : listed) {
        if (!id.ends_with("_01")) {
            continue;
        }
        const std::string_view still = StillId::StillPart(id);
        const auto seenCount = seenVariants.find(still);
        // The flag is about the first variant alone: with only "_02" of three seen, it is false
        // while the counts are {1, 3}.
        data.thumbList.emplace_back(id, seen.contains(id));
        data.collectList[id] = {seenCount == seenVariants.end() ? 0 : seenCount->second,
                                listedVariants[still]};
    }
    return data;
}
