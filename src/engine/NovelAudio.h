// What the interpreter and the sound commands ask of the audio manager, behind one seam.
#pragma once

#include <string>
#include <vector>

namespace Quenbrook::NovelEngine {

// The operations of the audio manager the scenario needs. The default forwards to the game's audio
// manager; tests and tools may install another (the null audio of a headless run, a recorder).
class NovelAudio {
  public:
    virtual ~NovelAudio() = default;

    virtual void Initialize() = 0;  // the audio manager with its built-in setting
    virtual void PlayBGM(const std::string& id, bool loop, float fadeSeconds) = 0;
    virtual void StopBGM(float fadeSeconds) = 0;
    virtual bool IsPlayBGM() = 0;
    virtual std::string IsPlayBGMId() = 0;                     // empty when no music is in use
    virtual const std::vector<std::string>& IsPlaySEId() = 0;  // looping effects started (live list)
    virtual void PlaySE(const std::string& id, bool loop) = 0;
    virtual void StopSE(int channel) = 0;  // -1: every effect source; empties the looping list
    virtual void Stop() = 0;
    virtual void LoadBGM(const std::string& id) = 0;
    virtual void LoadSE(const std::string& id) = 0;

    // The audio in use; `Set(nullptr)` goes back to the default.
    static NovelAudio& Current();
    static void Set(NovelAudio* audio);
};

}  // namespace Quenbrook::NovelEngine
