// The built content as qbtool lint sees it: which archives exist, which assets they hold, and the text of
// the tables in the archive "data". Archives are opened only when a check asks about them.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace QbTool::Lint {

class ContentIndex {
  public:
    // `content` is a build's content folder: packaged/Android and server/assets/<version>/android.
    explicit ContentIndex(std::filesystem::path content);

    // Tables and scripts of the archive "data" are read from this folder first when it holds them
    // (named with or without ".txt").
    void UseTablesFolder(std::filesystem::path folder) { tables_ = std::move(folder); }

    bool HasArchive(const std::string& archive) const;
    // True when the archive exists and holds the asset (by its name without type suffix).
    bool Contains(const std::string& archive, const std::string& asset);
    // The text asset, or nothing when the archive or the asset is missing.
    std::optional<std::string> Text(const std::string& archive, const std::string& asset);
    // The asset names of the archive without their type suffixes (empty for a missing archive).
    const std::set<std::string>& AssetNames(const std::string& archive);
    const std::filesystem::path& Folder() const { return content_; }

  private:
    struct Opened {
        std::set<std::string> names;
        std::map<std::string, std::string> texts;  // entry name without suffix -> text, for .txt entries
    };
    const Opened& Open(const std::string& archive);

    std::filesystem::path content_;
    std::filesystem::path tables_;
    std::map<std::string, std::filesystem::path> files_;  // archive name -> file
    std::map<std::string, Opened> opened_;
};

}  // namespace QbTool::Lint
