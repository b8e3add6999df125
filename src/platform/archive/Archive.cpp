// Opening ZIP containers from memory and turning their entries into typed assets.
#include "platform/archive/Archive.h"

#include <nlohmann/json.hpp>
#include <zip.h>

#include "platform/archive/ArchiveEntryName.h"
#include "platform/archive/AssetSettings.h"

namespace Quenbrook::Platform {
namespace {

// Reads a ZIP held in memory and builds typed assets from its entries on demand. Opening indexes
// the entry names once; a load then looks up the type and name, reuses the object handed out
// earlier if it is still alive and unreleased, and otherwise inflates the entry and fills a new
// asset. Sprite settings are kept apart from the lookup and applied when their picture is built.
// The container handle reads straight from the archive's own byte buffer, so the buffer has to
// outlive the handle. Unloading drops both, and lookups after that find nothing.
std::optional<AssetType> TypeOf(EntryKind kind) {
    switch (kind) {
        case EntryKind::Sprite:
            return AssetType::Sprite;
        case EntryKind::Text:
            return AssetType::Text;
        case EntryKind::AudioClip:
            return AssetType::AudioClip;
        case EntryKind::Template:
            return AssetType::Template;
        case EntryKind::Material:
            return AssetType::Material;
        case EntryKind::SpriteSettings:
            return std::nullopt;
    }
    return std::nullopt;
}

// Relies on the classification: an audio entry ends in ".ogg" or ".wav", so whatever is not ".wav"
// here is Ogg.
std::string AudioFormat(std::string_view entryName) {
    return entryName.ends_with(".wav") ? "wav" : "ogg";
}

// Deflate cannot expand data by more than about 1032 to 1; a size beyond that is a lie of the header.
constexpr uint64_t MAX_DEFLATE_RATIO = 1032;

// Why the sizes an entry's header declares cannot be true, or empty when they can. The entry's buffer is
// sized from the header, so a damaged header must not get to ask for gigabytes.
std::string SizeProblem(const zip_stat_t& stat, uint64_t archiveSize) {
    // A header may leave fields unset, and `valid` tells which ones were filled in; the checks
    // below need all three.
    const uint64_t needed = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD;
    if ((stat.valid & needed) != needed) {
        return "no size in the entry header";
    }
    if (stat.comp_method != ZIP_CM_STORE && stat.comp_method != ZIP_CM_DEFLATE) {
        return "unsupported compression method " + std::to_string(stat.comp_method);
    }
    // The order matters: bounding comp_size by the archive's size first keeps the multiplication
    // small. A deflated entry of 10 stored bytes may declare up to 10 * 1032 + 1024 = 11344 bytes;
    // a stored entry must declare exactly its stored size.
    const bool fits =
        stat.comp_size <= archiveSize &&
        (stat.comp_method == ZIP_CM_STORE ? stat.size == stat.comp_size
                                          : stat.size <= stat.comp_size * MAX_DEFLATE_RATIO + 1024);
    return fits ? ""
                : "declared size " + std::to_string(stat.size) + " does not fit the stored " +
                      std::to_string(stat.comp_size) + " bytes";
}

}  // namespace

std::unique_ptr<Archive> Archive::Open(std::vector<uint8_t> bytes, std::string name) {
    // The container library takes zero bytes for an empty archive; an archive always has its end record.
    if (bytes.empty()) {
        throw ArchiveError("archive " + name + " does not open: no bytes");
    }
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells the library not to free the buffer: the vector stays the owner.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* handle = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    if (handle == nullptr) {
        std::string reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        // The handle takes over the source only when opening succeeds, so after a failure it is
        // still ours to free. The reason was copied before the error was cleaned up.
        if (source) {
            zip_source_free(source);
        }
        throw ArchiveError("archive " + name + " does not open: " + reason);
    }
    zip_error_fini(&error);
    // The buffer source points into `bytes`; moving a vector keeps its storage.
    return std::unique_ptr<Archive>(new Archive(std::move(bytes), std::move(name), handle));
}

Archive::Archive(std::vector<uint8_t> bytes, std::string name, zip* handle)
    : bytes_(std::move(bytes)), name_(std::move(name)), zip_(handle) {
    // The counter is shared by all archives of the process and is raised before use, so the first
    // opening gets 1.
    static uint64_t lastSerial = 0;
    serial_ = ++lastSerial;
    BuildIndex();
}

Archive::~Archive() {
    Unload(false);
}

// Fills the name list, the asset lookup and the sprite settings in one pass. Loads afterwards work
// with entry indexes, which stay fixed because the container is opened read-only.
void Archive::BuildIndex() {
    const zip_int64_t count = zip_get_num_entries(zip_, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* raw = zip_get_name(zip_, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        // Names ending in "/" are folders; they hold no data and do not appear in the name list
        // either.
        if (raw == nullptr || std::string_view(raw).ends_with('/')) {
            continue;
        }
        const std::string entry = raw;
        const auto index = static_cast<uint64_t>(i);
        entryNames_.push_back(entry);
        const EntryName parsed = ClassifyEntry(entry);
        // A settings file has no asset type, so LoadAsset cannot find it; it stays in the name
        // list and can be read by its whole name with ReadEntry.
        if (parsed.kind == EntryKind::SpriteSettings) {
            spriteSettings_.emplace(parsed.key, index);
            continue;
        }
        // TypeOf is empty only for sprite settings, which were handled above. "faces/b01.png" is
        // then registered as "faces/b01.png", "faces/b01" and "b01", all under Sprite; a "b01.ogg"
        // does not clash with it because the type is part of the key.
        const AssetType type = *TypeOf(parsed.kind);
        // The first entry wins when two share a short name.
        lookup_.emplace(std::pair{type, entry}, index);
        lookup_.emplace(std::pair{type, parsed.key}, index);
        lookup_.emplace(std::pair{type, parsed.shortName}, index);
    }
}

bool Archive::Contains(std::string_view assetName) const {
    for (AssetType type : {AssetType::Sprite, AssetType::Text, AssetType::AudioClip, AssetType::Template,
                           AssetType::Material}) {
        if (Contains(assetName, type)) {
            return true;
        }
    }
    return false;
}

bool Archive::Contains(std::string_view assetName, AssetType type) const {
    return Find(assetName, type).has_value();
}

std::optional<uint64_t> Archive::Find(std::string_view assetName, AssetType type) const {
    if (zip_ == nullptr) {
        return std::nullopt;
    }
    auto found = lookup_.find(std::pair{type, std::string(assetName)});
    if (found == lookup_.end()) {
        return std::nullopt;
    }
    return found->second;
}

// The cache holds weak references, so the archive does not keep an asset alive: once the last
// caller drops it, the next request reads the entry again. It is keyed by entry index, so "b01"
// and "faces/b01.png" give the same object when they resolve to the same entry.
std::shared_ptr<Asset> Archive::LoadAsset(std::string_view assetName, AssetType type) {
    const std::optional<uint64_t> index = Find(assetName, type);
    if (!index) {
        return nullptr;
    }
    // A released object may still be held by a caller, but its payload is gone, so a fresh one
    // takes its place.
    if (auto cached = handedOut_[*index].lock(); cached && !cached->released) {
        return cached;
    }
    std::shared_ptr<Asset> asset = MakeAsset(*index, type);
    handedOut_[*index] = asset;
    return asset;
}

std::optional<std::vector<uint8_t>> Archive::ReadEntry(std::string_view entryName) const {
    if (zip_ == nullptr) {
        return std::nullopt;
    }
    // Asks the container directly rather than the lookup, so only whole entry names match, and
    // settings files are found too.
    const zip_int64_t index = zip_name_locate(zip_, std::string(entryName).c_str(), ZIP_FL_ENC_GUESS);
    if (index < 0) {
        return std::nullopt;
    }
    return ReadIndex(static_cast<uint64_t>(index));
}

// Checks the declared sizes before allocating, reads the whole entry, then confirms that the data
// ends there with a matching checksum. A failure on the way becomes an ArchiveError naming the
// archive and the entry.
std::vector<uint8_t> Archive::ReadIndex(uint64_t index) const {
    const std::string entry = zip_get_name(zip_, index, ZIP_FL_ENC_GUESS);
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(zip_, index, 0, &stat) != 0) {
        throw ArchiveError("archive " + name_ + ": " + entry + ": " +
                           zip_error_strerror(zip_get_error(zip_)));
    }
    if (const std::string problem = SizeProblem(stat, bytes_.size()); !problem.empty()) {
        throw ArchiveError("archive " + name_ + ": " + entry + ": damaged entry: " + problem);
    }
    zip_file_t* file = zip_fopen_index(zip_, index, 0);
    if (file == nullptr) {
        throw ArchiveError("archive " + name_ + ": " + entry + ": " +
                           zip_error_strerror(zip_get_error(zip_)));
    }
    std::vector<uint8_t> data(stat.size);
    // An empty entry skips this read; the read past the end below still checks it.
    const zip_int64_t read = data.empty() ? 0 : zip_fread(file, data.data(), data.size());
    // The checksum is compared when the reader meets the end, so read once more to get there.
    uint8_t past = 0;
    // A clean end gives 0 for the extra read. A positive result means more data than declared, a
    // negative one a checksum or decompression error.
    const bool damaged = read != static_cast<zip_int64_t>(data.size()) || zip_fread(file, &past, 1) != 0;
    // The message belongs to the open file, so it is copied before the file is closed.
    std::string reason = damaged ? zip_error_strerror(zip_file_get_error(file)) : "";
    zip_fclose(file);
    if (damaged) {
        throw ArchiveError("archive " + name_ + ": " + entry + ": damaged entry: " + reason);
    }
    return data;
}

// Builds the object for one entry; `type` must be the one the index was found under, as LoadAsset
// ensures. Nothing is cached here, so an exception leaves the cache without a half-built asset.
std::shared_ptr<Asset> Archive::MakeAsset(uint64_t index, AssetType type) const {
    const std::string entry = zip_get_name(zip_, index, ZIP_FL_ENC_GUESS);
    std::shared_ptr<Asset> asset;
    switch (type) {
        case AssetType::Sprite:
            asset = MakeSprite(index);
            break;
        case AssetType::Material:
            asset = MakeMaterial(index);
            break;
        case AssetType::Text: {
            auto text = std::make_shared<TextAsset>();
            const std::vector<uint8_t> data = ReadIndex(index);
            // The bytes are taken over unchanged: no decoding, no line-end conversion, and zero
            // bytes are kept.
            text->text.assign(data.begin(), data.end());
            asset = text;
            break;
        }
        case AssetType::AudioClip: {
            auto clip = std::make_shared<AudioClipAsset>();
            clip->bytes = ReadIndex(index);
            clip->format = AudioFormat(entry);
            asset = clip;
            break;
        }
        case AssetType::Template: {
            auto templ = std::make_shared<TemplateAsset>();
            const std::vector<uint8_t> data = ReadIndex(index);
            templ->json.assign(data.begin(), data.end());
            asset = templ;
            break;
        }
    }
    // Names are set here for all types, so the builders above need not do it.
    asset->path = entry;
    asset->name = ClassifyEntry(entry).shortName;
    return asset;
}

std::shared_ptr<Asset> Archive::MakeSprite(uint64_t index) const {
    auto sprite = std::make_shared<SpriteAsset>();
    sprite->bytes = ReadIndex(index);
    ReadPictureHeader(*sprite);
    const EntryName parsed = ClassifyEntry(zip_get_name(zip_, index, ZIP_FL_ENC_GUESS));
    // The key includes the folder: "faces/b01.png" pairs with "faces/b01.sprite.json", not with
    // "b01.sprite.json". Without a settings file the sprite keeps its default border and pivot.
    if (auto settings = spriteSettings_.find(parsed.key); settings != spriteSettings_.end()) {
        const std::string settingsEntry = zip_get_name(zip_, settings->second, ZIP_FL_ENC_GUESS);
        ApplySpriteSettings(*sprite, ReadIndex(settings->second), name_ + ": " + settingsEntry);
    }
    return sprite;
}

std::shared_ptr<Asset> Archive::MakeMaterial(uint64_t index) const {
    const std::string entry = zip_get_name(zip_, index, ZIP_FL_ENC_GUESS);
    auto material = std::make_shared<MaterialAsset>();
    ReadMaterialSettings(*material, ReadIndex(index), name_ + ": " + entry);
    // This is the name inside the material itself, which copies of it can carry; the asset's own
    // name is set by MakeAsset.
    material->material.name = ClassifyEntry(entry).shortName;
    return material;
}

// Also runs from the destructor, so it must cope with a second call: the handle is checked for
// null and the containers are then already empty. The name, the serial and the list of entry names
// survive.
void Archive::Unload(bool unloadAllLoadedObjects) {
    if (unloadAllLoadedObjects) {
        for (auto& [index, weak] : handedOut_) {
            if (auto asset = weak.lock()) {
                asset->Release();
            }
        }
    }
    // Forgetting the references means that a later Unload(true) no longer reaches assets left
    // usable by an earlier Unload(false).
    handedOut_.clear();
    if (zip_ != nullptr) {
        // The handle goes before the buffer it reads from. Discarding closes without writing,
        // which suits a read-only container.
        zip_discard(zip_);
        zip_ = nullptr;
    }
    lookup_.clear();
    spriteSettings_.clear();
    // Swapping with an empty vector gives the memory back at once; clear() would keep the
    // capacity.
    std::vector<uint8_t>().swap(bytes_);
}

}  // namespace Quenbrook::Platform
