// qbtool play: a headless playthrough of a chapter or a script file, printing one line per event (see
// PlayEvents.h). The game's start-up runs as in the game (audio on the silent device, no window); the
// archives come from the content, the stage from its scene "ScenarioStage".
//
//   qbtool play [--content DIR] --char C --story S --scenario N [options]
//   qbtool play [--content DIR] --script FILE [--tables DIR] [options]
//   (the options: Usage.cpp)
//
// Frames of 1/64 s run until a text line has finished typing, then the tool taps; in forward, rewind and
// auto play it lets the frames run, as the player watches. Only the frames in which something is due are
// run (the next typed character, a wait's or a tween's end, the end of a sound); --every-frame runs each
// one, with the same events at the same times. At the pause at a line the --do and --shot steps for it
// are carried out in the order given, before the tap. Without --data the saves go to a scratch folder
// that is removed when the run ends. Exit status 0 at the end of the script with every step carried out,
// 1 on an error (printed on standard error) or a step never carried out, 2 for bad arguments, 3 at a
// branch menu when no choice is left.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "ArchiveLinks.h"
#include "Commands.h"
#include "PlayOptions.h"
#include "PlaySession.h"
#include "ScratchFolder.h"
#include "ToolOptions.h"
#include "app/localization/TextAssets.h"
#include "assets/AssetBundleManager.h"
#include "data/UserData.h"
#include "engine/NovelException.h"
#include "engine/text/Name.h"
#include "platform/archive/ArchiveAssets.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "startup/Bootstrap.h"
#include "startup/GameInstall.h"

namespace {

namespace fs = std::filesystem;
namespace NE = Quenbrook::NovelEngine;
using QbTool::PlayOptions;

// Tables named by a file in the tables folder, with or without ".txt", are read from it; everything else
// from the archives.
void UseTables(const std::optional<fs::path>& tables) {
    Quenbrook::Text::TextAssets::SetReader([tables](const std::string& bundle,
                                                    const std::string& asset) -> std::optional<std::string> {
        if (tables && bundle == "data") {
            if (const std::optional<fs::path> file = QbTool::TableFile(*tables, asset)) {
                return Quenbrook::Platform::ReadAllText(*file);
            }
        }
        if (!Quenbrook::AssetBundleManager::Contains(bundle, asset)) {
            return std::nullopt;
        }
        return Quenbrook::AssetBundleManager::LoadAsset<Quenbrook::Platform::TextAsset>(bundle, asset)->text;
    });
}

// The game's own start-up on the given data folder, with the content's archives and the text language.
void StartUp(const PlayOptions& options, const fs::path& dataDir) {
    Quenbrook::Platform::Paths::SetPersistentDataPath(dataDir);
    Quenbrook::Platform::Paths::SetPackagedDataPath(options.content / "packaged");
    Quenbrook::InstallGame();  // the component kinds that pictures and templates are made of
    Bootstrap::Initialize();
    QbTool::LinkArchives(options.content, Quenbrook::AssetBundleManager::assetBundlePath);
    UseTables(options.tables);
    UserData::global.currentLanguage = options.language;
    if (UserData::global.userName.empty()) {
        // The name the name-entry screen offers first, so "#name#" and "主人公" show a name.
        UserData::global.userName =
            NE::Name::GetText(UserData::DEFAULT_NAME, static_cast<Quenbrook::LanguageCode>(options.language));
    }
}

int Play(PlayOptions& options) {
    std::optional<QbTool::ScratchFolder> scratch;
    if (!options.data) {
        scratch.emplace();
    }
    StartUp(options, options.data ? *options.data : scratch->Path());
    std::optional<QbTool::PlaySession> session;
    try {
        session.emplace(options);
        const int status = session->Run();
        std::fflush(stdout);
        return status;
    } catch (const std::exception& error) {
        std::fflush(stdout);
        std::fprintf(stderr, "qbtool play: %s\n",
                     (session ? session->Describe(error) : NE::DescribeError(error)).c_str());
        return 1;
    }
}

}  // namespace

int RunPlay(const CommandArgs& args) {
    PlayOptions options;
    try {
        options = QbTool::ParsePlayOptions(args);
    } catch (const std::invalid_argument& error) {
        std::fprintf(stderr, "qbtool play: %s\n", error.what());
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    try {
        return Play(options);
    } catch (const std::exception& error) {
        std::fflush(stdout);
        std::fprintf(stderr, "qbtool play: %s\n", NE::DescribeError(error).c_str());
        return 1;
    } catch (...) {
        std::fflush(stdout);
        std::fprintf(stderr, "qbtool play: unknown error\n");
        return 1;
    }
}
