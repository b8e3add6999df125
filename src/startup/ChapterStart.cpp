// Preparing a start straight on a chapter.
#include "startup/ChapterStart.h"

#include <string>

#include "assets/AppConfig.h"
#include "assets/AssetBundleManager.h"
#include "data/UserData.h"
#include "engine/text/Name.h"
#include "platform/core/Log.h"
#include "screens/scenario/main/ScenarioMainModel.h"
#include "startup/GameRunner.h"

namespace Quenbrook {

namespace {

namespace fs = std::filesystem;

// Copies, not links: the archive folder belongs to the player's data and outlives the build.
int CopyMissingServerArchives(const fs::path& content) {
    // The version is part of the path, so archives laid out for a different version of the game
    // are not found here.
    const fs::path server = content / "server" / "assets" / std::string(AppConfig::version) / "android";
    // An empty content path would turn the folder above into one relative to the working
    // directory, so it is refused. A content folder without this subfolder is no error: nothing is
    // copied.
    if (content.empty() || !fs::is_directory(server)) {
        return 0;
    }
    const fs::path target = AssetBundleManager::assetBundlePath;
    int copied = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(server)) {
        const fs::path relative = fs::relative(entry.path(), server);
        // Directories are skipped because the copy makes the parents it needs. The comparison
        // matches asset_list.json at the top of the server folder, not one deeper down. A file
        // already in the target stays as it is, whatever its contents, so a repeated start copies
        // nothing more.
        if (!entry.is_regular_file() || relative == "asset_list.json" || fs::exists(target / relative)) {
            continue;
        }
        fs::create_directories((target / relative).parent_path());
        fs::copy_file(entry.path(), target / relative);
        ++copied;
    }
    return copied;
}

}  // namespace

// The chapter is read without a test, so the caller must have set it.
void PrepareChapterStart(const GameOptions& options, const fs::path& content) {
    ScenarioMainModel::charId = options.chapter->charId;
    ScenarioMainModel::storyId = options.chapter->storyId;
    ScenarioMainModel::scenarioId = options.chapter->scenarioId;
    ScenarioMainModel::scenarioLine = options.line;
    if (const int copied = CopyMissingServerArchives(content); copied > 0) {
        Platform::Log::Info("copied the downloadable archives : " + std::to_string(copied));
    }
    if (UserData::global.userName.empty()) {
        UserData::global.userName = NovelEngine::Name::GetText(
            UserData::DEFAULT_NAME, static_cast<LanguageCode>(UserData::global.mainLanguage));
    }
}

}  // namespace Quenbrook
