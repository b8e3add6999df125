// Audio for headless runs (tools, benchmarks): the audio manager's bookkeeping without any sound.
#pragma once

#include <string>
#include <vector>

#include "engine/NovelAudio.h"

namespace Quenbrook::NovelEngine {

// Keeps what the sound commands and the restore read back: the music in use (alternating sources are
// not modelled) and the looping-effect list, with the audio manager's rules (a stop empties the list,
// Stop() keeps the ids). Music never ends by itself and every effect finds a source.
class HeadlessAudio : public NovelAudio {
  public:
    void Initialize() override {}
    void PlayBGM(const std::string& id, bool loop, float fadeSeconds) override;
    void StopBGM(float fadeSeconds) override;
    bool IsPlayBGM() override { return playing_; }
    std::string IsPlayBGMId() override { return bgmId_; }
    const std::vector<std::string>& IsPlaySEId() override { return loops_; }
    void PlaySE(const std::string& id, bool loop) override;
    void StopSE(int channel) override;
    void Stop() override { playing_ = false; }
    void LoadBGM(const std::string& id) override { (void)id; }
    void LoadSE(const std::string& id) override { (void)id; }

  private:
    std::string bgmId_;
    bool playing_ = false;
    std::vector<std::string> loops_;
};

}  // namespace Quenbrook::NovelEngine
