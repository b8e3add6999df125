// An asset archive: a ZIP container opened from bytes in memory, handing out typed assets by name.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/archive/ArchiveAssets.h"

struct zip;

namespace Quenbrook::Platform {

// A container that does not open, or an entry that is damaged or has bad settings.
class ArchiveError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Archive {
  public:
    // Opens the ZIP held in `bytes`; the archive keeps the bytes for as long as it is open.
    // Throws ArchiveError with the container library's reason when the bytes are no ZIP.
    static std::unique_ptr<Archive> Open(std::vector<uint8_t> bytes, std::string name);

    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;
    ~Archive();

    const std::string& Name() const { return name_; }
    // Unique to this opening within the process (never reused, unlike the object's address): what was
    // derived from one opening can tell it from a later one of the same file.
    uint64_t Serial() const { return serial_; }
    // Every entry name, in the order the container stores them ("b01.png", "b01.sprite.json").
    const std::vector<std::string>& GetAllAssetNames() const { return entryNames_; }

    // An asset is asked for by its short name ("b01"), its path without type suffix ("faces/b01")
    // or its whole entry name ("faces/b01.png").
    bool Contains(std::string_view assetName) const;
    bool Contains(std::string_view assetName, AssetType type) const;

    // The asset of that name and type, or null when the archive has none. Asking twice gives the
    // same object until it is released. Throws ArchiveError for a damaged entry or bad settings.
    std::shared_ptr<Asset> LoadAsset(std::string_view assetName, AssetType type);
    template <class T>
    std::shared_ptr<T> LoadAsset(std::string_view assetName) {
        return std::static_pointer_cast<T>(LoadAsset(assetName, T::TYPE));
    }

    // The raw bytes of one entry by its whole name; nothing when there is no such entry. Throws
    // ArchiveError for a damaged entry.
    std::optional<std::vector<uint8_t>> ReadEntry(std::string_view entryName) const;

    // Closes the container. With `unloadAllLoadedObjects` the assets handed out are released too;
    // otherwise they stay usable. Later loads find nothing.
    void Unload(bool unloadAllLoadedObjects);
    bool IsUnloaded() const { return zip_ == nullptr; }

  private:
    Archive(std::vector<uint8_t> bytes, std::string name, zip* handle);
    void BuildIndex();
    std::optional<uint64_t> Find(std::string_view assetName, AssetType type) const;
    std::vector<uint8_t> ReadIndex(uint64_t index) const;
    std::shared_ptr<Asset> MakeAsset(uint64_t index, AssetType type) const;
    std::shared_ptr<Asset> MakeSprite(uint64_t index) const;
    std::shared_ptr<Asset> MakeMaterial(uint64_t index) const;

    std::vector<uint8_t> bytes_;
    std::string name_;
    uint64_t serial_ = 0;
    zip* zip_ = nullptr;
    std::vector<std::string> entryNames_;
    std::map<std::pair<AssetType, std::string>, uint64_t> lookup_;
    std::map<std::string, uint64_t, std::less<>> spriteSettings_;  // sprite key -> settings entry
    std::map<uint64_t, std::weak_ptr<Asset>> handedOut_;
};

}  // namespace Quenbrook::Platform
