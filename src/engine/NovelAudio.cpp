// The default audio of the scenario: the game's audio manager.
#include "engine/NovelAudio.h"

#include "audio/AudioManager.h"

namespace Quenbrook::NovelEngine {

namespace {

// Passes each scenario audio call straight to the static AudioManager and serves as the default
// that Current returns until Set installs another object.
class ManagerAudio : public NovelAudio {
  public:
    void Initialize() override { AudioManager::Initialize(nullptr); }
    void PlayBGM(const std::string& id, bool loop, float fadeSeconds) override {
        AudioManager::PlayBGM(id, loop, fadeSeconds);
    }
    void StopBGM(float fadeSeconds) override { AudioManager::StopBGM(fadeSeconds); }
    bool IsPlayBGM() override { return AudioManager::IsPlayBGM(); }
    std::string IsPlayBGMId() override { return AudioManager::IsPlayBGMId(); }
    const std::vector<std::string>& IsPlaySEId() override { return AudioManager::IsPlaySEId(); }
    void PlaySE(const std::string& id, bool loop) override { AudioManager::PlaySE(id, loop); }
    void StopSE(int channel) override { AudioManager::StopSE(channel); }
    void Stop() override { AudioManager::Stop(); }
    void LoadBGM(const std::string& id) override { AudioManager::LoadBGM(id); }
    void LoadSE(const std::string& id) override { AudioManager::LoadSE(id); }
};

// Returns a reference to the pointer so that Set can assign through it; the local static is ready
// even when called during start-up.
NovelAudio*& Installed() {
    static NovelAudio* audio = nullptr;
    return audio;
}

}  // namespace

NovelAudio& NovelAudio::Current() {
    static ManagerAudio manager;
    // Checked at each call, so a change by Set takes effect at the next Current(); a reference
    // fetched earlier still means the old object.
    return Installed() != nullptr ? *Installed() : manager;
}

// Only the pointer is kept: the caller owns the object and has to keep it alive while installed.
void NovelAudio::Set(NovelAudio* audio) {
    Installed() = audio;
}

}  // namespace Quenbrook::NovelEngine
