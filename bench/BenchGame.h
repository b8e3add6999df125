// What the benchmarks of the whole game share: the build folder they run from, milliseconds of a duration,
// a fresh persistent-data folder (empty, or with the asset server's archives in place as a finished
// download leaves them) and the game on a manual clock stepped one frame at a time.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "assets/AppConfig.h"
#include "platform/core/Clock.h"
#include "platform/core/Paths.h"
#include "platform/engine/Engine.h"
#include "startup/GameRunner.h"

namespace Quenbrook::Bench {

using Clock = std::chrono::steady_clock;

// One frame of game time.
inline constexpr double FRAME = 1.0 / 60;

// The build's top folder, where quenbrook and content/ are: every benchmark runs from <build>/bench.
inline std::filesystem::path BuildFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
}

inline double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// A folder `name` under the system's temporary folder, emptied first, whose `below` (the folder itself
// when empty) is the game's persistent data. The folder goes, and the path is cleared, with it.
class PersistentDataFolder {
  public:
    explicit PersistentDataFolder(const std::string& name, const std::filesystem::path& below = {})
        : folder_(std::filesystem::temp_directory_path() / name) {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        Platform::Paths::SetPersistentDataPath(below.empty() ? folder_ : folder_ / below);
    }
    ~PersistentDataFolder() {
        Platform::Paths::SetPersistentDataPath({});
        std::filesystem::remove_all(folder_);
    }
    PersistentDataFolder(const PersistentDataFolder&) = delete;
    PersistentDataFolder& operator=(const PersistentDataFolder&) = delete;

    const std::filesystem::path& Folder() const { return folder_; }

  private:
    std::filesystem::path folder_;
};

// The persistent data as the download leaves it: every archive the asset server holds for this version
// under "AssetBundles". Made before the game: its start-up reads them.
class DownloadedArchives {
  public:
    explicit DownloadedArchives(const std::string& name) : data_(name) {
        std::filesystem::create_directories(Archives());
        std::filesystem::copy(
            BuildFolder() / "content" / "server" / "assets" / std::string(AppConfig::version) / "android",
            Archives(), std::filesystem::copy_options::recursive);
    }

    std::filesystem::path Archives() const { return data_.Folder() / "AssetBundles"; }

  private:
    PersistentDataFolder data_;
};

// The whole game, headless on the built content unless `options` name other content, its frame loop on a
// manual clock that each frame advances by 1/60 s. The times Frame() gives are real time.
class SteppedGame {
  public:
    explicit SteppedGame(GameOptions options = {}) {
        options.headless = true;
        if (options.content.empty()) {
            options.content = BuildFolder() / "content";
        }
        options.clock = &clock_;
        session_ = std::make_unique<GameSession>(options);
    }
    ~SteppedGame() {
        session_.reset();
        Platform::Paths::SetPackagedDataPath({});
    }
    SteppedGame(const SteppedGame&) = delete;
    SteppedGame& operator=(const SteppedGame&) = delete;

    void Step() {
        clock_.Advance(FRAME);
        session_->Step();
    }
    // One step, and the real time it took (the clock's advance left out).
    Clock::duration Frame() {
        clock_.Advance(FRAME);
        const auto start = Clock::now();
        session_->Step();
        return Clock::now() - start;
    }
    int FramesDrawn() { return session_->Engine().FramesDrawn(); }
    GameSession& Session() { return *session_; }

  private:
    Platform::ManualClock clock_;  // before the session, which reads it to the end
    std::unique_ptr<GameSession> session_;
};

}  // namespace Quenbrook::Bench
