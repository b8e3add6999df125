// The game's music and sound effects: two music sources that cross-fade, effect sources handed out when
// free, the volumes of each kind, and the record of what plays so that a scenario can put it back.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assets/loaders/SoundLoaders.h"
#include "audio/AudioManagerSetting.h"
#include "audio/AudioMultiSource.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/object/Ref.h"

namespace Quenbrook {

namespace Platform {
class TweenDesc;
}  // namespace Platform

// One instance for the whole run; every operation is static and works on it. Main thread only.
class AudioManager {
  public:
    static AudioManager& Instance();
    // Stops every source and forgets the instance; the next use makes a new, uninitialized one.
    static void Destroy();

    // Once: builds the sources of each kind from `setting` (nullptr: the defaults) and routes them to the
    // built-in mixer's groups. Throws AudioManagerError for a missing mixer or group or a bad channel
    // count, and then stays uninitialized. Later calls do nothing.
    static void Initialize(const AudioManagerSetting* setting = nullptr);

    // The sources of a kind; nullptr for a kind without sources or before Initialize.
    static AudioMultiSource* BGM();
    static AudioMultiSource* SE();
    static AudioMultiSource* VOICE();

    // Loads a clip through the kind's loader; throws what the loader throws.
    static std::shared_ptr<const Platform::AudioClip> LoadBGM(const std::string& id);
    static std::shared_ptr<const Platform::AudioClip> LoadSE(const std::string& id);
    static std::shared_ptr<const Platform::AudioClip> LoadVoice(const std::string& id);

    // Starts music on the other music source, cross-fading over `fadeTime` seconds (0: switches at once).
    // A clip that does not load is logged; that source then plays nothing.
    static void PlayBGM(const std::string& id, bool loop, float fadeTime);
    // Stops the music, fading out over `fadeTime` seconds (0: at once); nothing when none plays.
    static void StopBGM(float fadeTime);
    static bool IsPlayBGM();
    // The id of the music in use, "" when none is.
    static std::string IsPlayBGMId();
    // The looping effects started since the last StopSE, in order (the live list).
    static std::vector<std::string>& IsPlaySEId();

    // Plays an effect on the first free effect source; with none free it is dropped and an error logged.
    static void PlaySE(const std::string& id, bool loop);
    // Stops effect source `channel` (-1: all) and empties the looping list whatever the channel.
    static void StopSE(int channel);
    // Stops every music and effect source at once; what was recorded as playing stays recorded.
    static void Stop();

    // The mixer's "MasterVolume" in decibels.
    static float masterVolume();
    static void SetMasterVolume(float decibels);

    // 20 x log10(value clamped to 0.0001 .. 1), clamped to -80 .. 0.
    static float ToDecibel(float value);

    bool Initialized = false;
    Platform::Ref<Platform::GameObject> gameObject;  // kept across scene loads; tests may clear the world
    int currentBGMSource = -1;                       // 0 or 1, -1 when no music is in use
    std::string playBGMId;
    std::vector<std::string> playSEId;
    std::vector<std::unique_ptr<AudioMultiSource>> sources;  // per AudioSourceIndex; empty for channel 0
    std::shared_ptr<Platform::AudioMixer> audioMixer;
    AudioManagerSetting setting;
    std::unique_ptr<BGMAssetLoader> bgmAssetLoader;
    std::unique_ptr<SEAssetLoader> seAssetLoader;
    std::unique_ptr<VoiceAssetLoader> voiceAssetLoader;

    AudioManager(const AudioManager&) = delete;
    AudioManager& operator=(const AudioManager&) = delete;
    ~AudioManager();

  private:
    AudioManager() = default;

    // The music fade now running: its tween and what its end does.
    struct Fade {
        int tweenId = 0;
        std::function<void()> complete;
    };

    void BuildSources(const AudioManagerSetting& chosen);
    void CreateGameObject();
    AudioMultiSource* Kind(AudioSourceIndex index) const;
    std::shared_ptr<const Platform::AudioClip> LoadOrLog(AudioSourceIndex index, const std::string& id);
    void CrossFade(Platform::AudioSource& next, Platform::AudioSource& previous, float volume, float seconds);
    void FadeOut(Platform::AudioSource& source, float seconds);
    // Brings a running (or externally cancelled) music fade to its end at once.
    void CompleteFade();
    // Ends a music fade whose tween was cancelled from outside; a fade still running goes on.
    void EndCancelledFade();
    void StartFade(Platform::TweenDesc& tween, std::function<void()> complete);
    void EndFade(int tweenId);

    Fade bgmFade_;
};

}  // namespace Quenbrook
