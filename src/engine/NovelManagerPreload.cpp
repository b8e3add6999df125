// The preload: the music and effect ids of a script, loaded one per frame while the loading view shows.
#include "app/DebugUtil.h"
#include "engine/NovelAudio.h"
#include "engine/NovelManager.h"
#include "engine/command/CommandTag.h"

namespace Quenbrook::NovelEngine {

namespace {

// A sound that cannot be loaded is only logged here: the chapter starts, and the line that plays it reports
// the failure with its line number instead of the loading screen staying up for ever.
template <class Load>
void Preloaded(std::string_view kind, const std::string& id, Load load) {
    try {
        load();
    } catch (const std::exception& error) {
        DebugUtil::LogError("preload of " + std::string(kind) + " " + id + " failed: " + error.what());
    }
}

}  // namespace

Platform::Routine NovelManager::Preload(std::shared_ptr<const ScriptData> script,
                                        PreloadCompleteHandler handler) {
    constexpr std::string_view TAG = "NovelManager::Preload";
    std::vector<std::string> music;
    std::vector<std::string> effects;
    const auto start = std::chrono::steady_clock::now();
    co_await Platform::NextFrame{};

    auto step = std::chrono::steady_clock::now();
    for (const ScriptLine& line : *script) {
        if (line.size() > 1 && line[0] == CommandTag::BGMPLAY) {
            music.push_back(line[1]);
        } else if (line.size() > 1 && line[0] == CommandTag::SEPLAY) {
            effects.push_back(line[1]);
        }
    }
    DebugUtil::ElapsedTime(step, TAG, "fetch data");

    step = std::chrono::steady_clock::now();
    for (const std::string& id : music) {
        Preloaded("music", id, [&id] { NovelAudio::Current().LoadBGM(id); });
        co_await Platform::NextFrame{};
    }
    DebugUtil::ElapsedTime(step, TAG, "bgm");

    step = std::chrono::steady_clock::now();
    for (const std::string& id : effects) {
        Preloaded("effect", id, [&id] { NovelAudio::Current().LoadSE(id); });
        co_await Platform::NextFrame{};
    }
    DebugUtil::ElapsedTime(step, TAG, "se");
    DebugUtil::ElapsedTime(start, TAG, "preload total");
    if (handler) {
        handler(Exists() ? &I() : nullptr, PreloadCompleteEventArgs{script});
    }
}

}  // namespace Quenbrook::NovelEngine
