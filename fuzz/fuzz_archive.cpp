// Fuzzes content archives: any bytes open or throw ArchiveError, and every entry loads as every asset
// type or throws ArchiveError.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/archive/Archive.h"

using namespace Quenbrook::Platform;

namespace {

constexpr AssetType TYPES[] = {AssetType::Sprite, AssetType::Text, AssetType::AudioClip, AssetType::Template,
                               AssetType::Material};

void LoadEverything(Archive& archive) {
    const std::vector<std::string> names = archive.GetAllAssetNames();
    for (const std::string& name : names) {
        // The raw read and each typed load have their own try block, so one refusal does not skip
        // the rest: an archive of 3 names gets 3 reads and 15 loads. Only ArchiveError counts as a
        // refusal; another exception escapes and ends the fuzz run as a finding.
        try {
            (void)archive.ReadEntry(name);
        } catch (const ArchiveError&) {
        }
        for (AssetType type : TYPES) {
            try {
                (void)archive.LoadAsset(name, type);
            } catch (const ArchiveError&) {
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::unique_ptr<Archive> archive;
    try {
        // The input is copied because the fuzzer's buffer is only valid during this call and Open
        // takes a vector.
        archive = Archive::Open(std::vector<uint8_t>(data, data + size), "fuzz");
    } catch (const ArchiveError&) {
        return 0;
    }
    LoadEverything(*archive);
    archive->Unload(true);
    return 0;
}
