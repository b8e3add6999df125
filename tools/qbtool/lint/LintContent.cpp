// Opening the built archives for qbtool lint.
#include "lint/LintContent.h"

#include <stdexcept>

#include "assets/AppConfig.h"
#include "data/Cryptography.h"
#include "platform/archive/Archive.h"
#include "platform/core/Files.h"

namespace QbTool::Lint {
namespace fs = std::filesystem;
namespace {

// Maps archive names to files when constructed, then decrypts and unpacks an archive the first
// time a query needs its contents. Contains, AssetNames and Text share the cache that Open fills,
// while HasArchive looks only at the file list and opens nothing. References into the cache
// survive later openings because map nodes do not move. Names are cut at the first dot after the
// last slash, so "a.b/c.d.txt" becomes "a.b/c".
std::string WithoutSuffix(const std::string& entry) {
    const size_t slash = entry.rfind('/');
    const size_t dot = entry.find('.', slash == std::string::npos ? 0 : slash + 1);
    return dot == std::string::npos ? entry : entry.substr(0, dot);
}

}  // namespace

ContentIndex::ContentIndex(fs::path content) : content_(std::move(content)) {
    const fs::path roots[] = {content_ / "packaged" / "Android",
                              content_ / "server" / "assets" / std::string(AppConfig::version) / "android"};
    for (const fs::path& root : roots) {
        if (!fs::is_directory(root)) {
            continue;
        }
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (entry.is_regular_file() && entry.path().extension() != ".json") {
                // The key is the path below the root with forward slashes on every platform. Since
                // emplace keeps an existing key, an archive present under both roots is taken from
                // the packaged folder, which is walked first.
                files_.emplace(fs::relative(entry.path(), root).generic_string(), entry.path());
            }
        }
    }
    if (files_.empty()) {
        throw std::runtime_error("no built archives in " + content_.string() +
                                 " (build the content target, or give --content DIR)");
    }
}

bool ContentIndex::HasArchive(const std::string& archive) const {
    return files_.contains(archive);
}

bool ContentIndex::Contains(const std::string& archive, const std::string& asset) {
    return AssetNames(archive).contains(asset);
}

std::optional<std::string> ContentIndex::Text(const std::string& archive, const std::string& asset) {
    if (archive == "data" && !tables_.empty()) {
        // The name as given is tried before the one with ".txt"; if neither is a file, the archive
        // answers instead.
        for (const fs::path& file : {tables_ / asset, tables_ / (asset + ".txt")}) {
            if (fs::is_regular_file(file)) {
                return Quenbrook::Platform::ReadAllText(file);
            }
        }
    }
    const Opened& opened = Open(archive);
    const auto found = opened.texts.find(asset);
    return found == opened.texts.end() ? std::nullopt : std::optional<std::string>(found->second);
}

const std::set<std::string>& ContentIndex::AssetNames(const std::string& archive) {
    return Open(archive).names;
}

const ContentIndex::Opened& ContentIndex::Open(const std::string& archive) {
    if (const auto found = opened_.find(archive); found != opened_.end()) {
        return found->second;
    }
    // The entry is created before the file lookup, so a missing archive is remembered as an empty
    // one.
    Opened& opened = opened_[archive];
    const auto file = files_.find(archive);
    if (file == files_.end()) {
        return opened;
    }
    const auto plain = Quenbrook::Security::Cryptography::Decrypt(
        Quenbrook::Platform::ReadAllBytes(file->second), AppConfig::assetBundlePassword(),
        AppConfig::assetBundleSalt());
    if (!plain) {
        throw std::runtime_error("cannot decrypt the archive " + file->second.string());
    }
    const auto opening = Quenbrook::Platform::Archive::Open(*plain, archive);
    if (!opening) {
        throw std::runtime_error("the archive " + file->second.string() + " is not a valid container");
    }
    for (const std::string& entry : opening->GetAllAssetNames()) {
        const std::string name = WithoutSuffix(entry);
        opened.names.insert(name);
        // An entry in a subfolder is known by both names: "ui/icons/ok" also registers "ok". The
        // texts below are stored under the full name alone.
        const size_t slash = name.rfind('/');
        if (slash != std::string::npos) {
            opened.names.insert(name.substr(slash + 1));
        }
        if (entry.ends_with(".txt")) {
            const auto bytes = opening->ReadEntry(entry);
            if (bytes) {
                opened.texts.emplace(name, std::string(bytes->begin(), bytes->end()));
            }
        }
    }
    return opened;
}

}  // namespace QbTool::Lint
