// The audio manager's operations: set-up, music alternation and fades, effect sources, stopping.
#include "audio/AudioManager.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>

#include "assets/AssetBundleManager.h"
#include "platform/archive/ArchiveAssets.h"
#include "platform/core/Log.h"
#include "platform/core/Tween.h"
#include "platform/object/GameObject.h"
#include "platform/scene/SceneLoader.h"

namespace Quenbrook {
namespace {

constexpr const char* TAG = "[AudioManager] : ";

// Kept until Destroy: at process exit it is left alone, so no source goes away under the device's thread
// and no tween list is touched after it has been torn down.
AudioManager*& InstanceSlot() {
    static AudioManager* instance = nullptr;
    return instance;
}

// Making a clip checks every page of the stream and reads its headers, which costs far more than a script
// line (skipping a chapter plays hundreds of sounds). A clip is reused for as long as the archive it came
// from stays open; its bytes are no larger than that archive's, which is in memory anyway.
struct CachedClip {
    uint64_t archiveSerial = 0;  // the opening of the archive the clip came from
    std::shared_ptr<const Platform::AudioClip> clip;
};

std::unordered_map<std::string, CachedClip>& ClipCache() {
    static std::unordered_map<std::string, CachedClip> cache;
    return cache;
}

// The serial of the archive's current opening, 0 while it is closed.
uint64_t OpenArchiveSerial(const std::string& name) {
    const auto& open = AssetBundleManager::LoadedAssetBundles();
    const auto found = open.find(name);
    return found == open.end() || found->second->IsUnloaded() ? 0 : found->second->Serial();
}

std::shared_ptr<const Platform::AudioClip> LoadThrough(AssetLoader& loader, const std::string& id) {
    const std::string archiveName = loader.AssetBundleName(id);
    const std::string assetName = loader.AssetName(id);
    const std::string key = archiveName + '\n' + assetName;
    auto& cache = ClipCache();
    if (const auto hit = cache.find(key);
        hit != cache.end() && hit->second.archiveSerial == OpenArchiveSerial(archiveName)) {
        return hit->second.clip;
    }
    const auto asset = loader.Load<Platform::AudioClipAsset>(id);
    // The clip keeps its own copy: the asset's bytes go when its archive is closed with its objects.
    auto clip = Platform::AudioClip::FromAsset(asset->bytes, archiveName, assetName);
    std::erase_if(cache, [&](const auto& entry) {
        return entry.second.archiveSerial != OpenArchiveSerial(entry.first.substr(0, entry.first.find('\n')));
    });
    cache[key] = CachedClip{OpenArchiveSerial(archiveName), clip};
    return clip;
}

void Release(Platform::AudioSource& source, float volume) {
    source.Stop();
    source.SetClip(nullptr);
    source.SetVolume(volume);
}

}  // namespace

AudioManager& AudioManager::Instance() {
    if (InstanceSlot() == nullptr) {
        InstanceSlot() = new AudioManager();
    }
    return *InstanceSlot();
}

void AudioManager::Destroy() {
    delete InstanceSlot();
    InstanceSlot() = nullptr;
}

AudioManager::~AudioManager() {
    Platform::Tween::CancelAllOf(this);
    // The scene graph may have been cleared already (tests do).
    if (Platform::GameObject* object = gameObject.Get()) {
        Platform::GameObject::DestroyImmediate(object);
    }
}

void AudioManager::Initialize(const AudioManagerSetting* setting) {
    AudioManager& manager = Instance();
    if (manager.Initialized) {
        return;
    }
    manager.bgmAssetLoader = std::make_unique<BGMAssetLoader>();
    manager.seAssetLoader = std::make_unique<SEAssetLoader>();
    manager.voiceAssetLoader = std::make_unique<VoiceAssetLoader>();
    const AudioManagerSetting chosen = setting ? *setting : AudioManagerSetting();
    auto mixer = Platform::AudioMixer::LoadBuiltIn(chosen.audioMixerName);
    if (!mixer) {
        throw AudioManagerError("audio mixer not found. name=" + chosen.audioMixerName);
    }
    manager.audioMixer = mixer;
    manager.setting = chosen;
    manager.currentBGMSource = -1;
    manager.BuildSources(chosen);
    manager.CreateGameObject();
    SetMasterVolume(0);
    manager.Initialized = true;
}

void AudioManager::BuildSources(const AudioManagerSetting& chosen) {
    std::vector<std::unique_ptr<AudioMultiSource>> built(AUDIO_SOURCE_KINDS);
    for (int i = 0; i < AUDIO_SOURCE_KINDS; ++i) {
        const AudioManagerSettingItem& item = chosen.items[i];
        if (item.channel == 0) {
            continue;
        }
        const auto groups = audioMixer->FindMatchingGroups(item.mixerGroup);
        if (groups.empty()) {
            throw AudioManagerError("audio mixer group not found. name=" + item.mixerGroup);
        }
        built[i] = std::make_unique<AudioMultiSource>(item.channel, groups[0]);
        built[i]->SetVolume(item.volume);
    }
    sources = std::move(built);  // only a whole, valid set replaces what was there
}

void AudioManager::CreateGameObject() {
    Platform::GameObject* object = Platform::GameObject::Create(setting.gameObjectName);
    Platform::SceneLoader::DontDestroyOnLoad(object);
    gameObject = object;
}

AudioMultiSource* AudioManager::Kind(AudioSourceIndex index) const {
    const auto slot = static_cast<size_t>(index);
    return slot < sources.size() ? sources[slot].get() : nullptr;
}

AudioMultiSource* AudioManager::BGM() {
    return Instance().Kind(AudioSourceIndex::BGM);
}
AudioMultiSource* AudioManager::SE() {
    return Instance().Kind(AudioSourceIndex::SE);
}
AudioMultiSource* AudioManager::VOICE() {
    return Instance().Kind(AudioSourceIndex::VOICE);
}

std::shared_ptr<const Platform::AudioClip> AudioManager::LoadBGM(const std::string& id) {
    AudioManager& manager = Instance();
    if (manager.setting.bgm().loader) {
        return manager.setting.bgm().loader(id);
    }
    return LoadThrough(*manager.bgmAssetLoader, id);
}

std::shared_ptr<const Platform::AudioClip> AudioManager::LoadSE(const std::string& id) {
    AudioManager& manager = Instance();
    if (manager.setting.se().loader) {
        return manager.setting.se().loader(id);
    }
    return LoadThrough(*manager.seAssetLoader, id);
}

std::shared_ptr<const Platform::AudioClip> AudioManager::LoadVoice(const std::string& id) {
    AudioManager& manager = Instance();
    if (manager.setting.voice().loader) {
        return manager.setting.voice().loader(id);
    }
    return LoadThrough(*manager.voiceAssetLoader, id);
}

std::shared_ptr<const Platform::AudioClip> AudioManager::LoadOrLog(AudioSourceIndex index,
                                                                   const std::string& id) {
    try {
        return index == AudioSourceIndex::BGM ? LoadBGM(id) : LoadSE(id);
    } catch (const std::exception& error) {
        Platform::Log::Error(std::string(TAG) + error.what());
        return nullptr;
    }
}

void AudioManager::PlayBGM(const std::string& id, bool loop, float fadeTime) {
    AudioManager& manager = Instance();
    AudioMultiSource* music = BGM();
    if (music == nullptr) {
        Platform::Log::Error(std::string(TAG) + "no music sources: PlayBGM(" + id + ") ignored");
        return;
    }
    manager.CompleteFade();
    const float volume = music->volume();
    const int next = manager.currentBGMSource == 1 ? 0 : 1;
    Platform::AudioSource& source = music->GetSource(next);
    Platform::AudioSource& previous = music->GetSource(1 - next);
    manager.currentBGMSource = next;
    manager.playBGMId = id;
    source.SetClip(manager.LoadOrLog(AudioSourceIndex::BGM, id));
    source.SetLoop(loop);
    if (fadeTime <= 0) {
        Release(previous, volume);
        source.Play();
        return;
    }
    manager.CrossFade(source, previous, volume, fadeTime);
}

void AudioManager::CrossFade(Platform::AudioSource& next, Platform::AudioSource& previous, float volume,
                             float seconds) {
    next.SetVolume(0);
    next.Play();
    auto& tween = Platform::Tween::Value(0, volume, seconds, [&next, &previous, volume](float value) {
        next.SetVolume(value);
        previous.SetVolume(volume - value);
    });
    StartFade(tween, [&next, &previous, volume] {
        next.SetVolume(volume);  // already there unless the fade was cut short
        Release(previous, volume);
    });
}

void AudioManager::StopBGM(float fadeTime) {
    AudioManager& manager = Instance();
    // A fade-out cut off from outside leaves its music sounding with none in use; this stop ends it.
    manager.EndCancelledFade();
    if (manager.currentBGMSource < 0 || BGM() == nullptr) {
        return;
    }
    Platform::AudioSource& source = BGM()->GetSource(manager.currentBGMSource);
    if (!source.IsPlaying()) {
        return;
    }
    manager.CompleteFade();
    manager.currentBGMSource = -1;
    manager.playBGMId.clear();
    if (fadeTime <= 0) {
        Release(source, source.Volume());
        return;
    }
    manager.FadeOut(source, fadeTime);
}

void AudioManager::FadeOut(Platform::AudioSource& source, float seconds) {
    const float start = source.Volume();
    auto& tween =
        Platform::Tween::Value(start, 0, seconds, [&source](float value) { source.SetVolume(value); });
    StartFade(tween, [&source, start] { Release(source, start); });
}

void AudioManager::StartFade(Platform::TweenDesc& tween, std::function<void()> complete) {
    const int id = tween.id;
    bgmFade_ = Fade{id, std::move(complete)};
    tween.SetOwner(this).SetOnComplete([this, id] { EndFade(id); });
}

void AudioManager::EndFade(int tweenId) {
    if (bgmFade_.tweenId != tweenId) {
        return;
    }
    std::function<void()> complete = std::move(bgmFade_.complete);
    bgmFade_ = Fade{};
    complete();
}

void AudioManager::CompleteFade() {
    // A new music command ends the running fade first, so that two fades never drive the same source.
    // A fade cancelled from outside (all tweens cancelled on leaving a screen) is ended here as well.
    const int id = bgmFade_.tweenId;
    if (id == 0) {
        return;
    }
    if (Platform::Tween::IsTweening(id)) {
        Platform::Tween::Cancel(id, false);
    }
    EndFade(id);
}

void AudioManager::EndCancelledFade() {
    if (bgmFade_.tweenId != 0 && !Platform::Tween::IsTweening(bgmFade_.tweenId)) {
        EndFade(bgmFade_.tweenId);
    }
}

bool AudioManager::IsPlayBGM() {
    AudioManager& manager = Instance();
    return manager.currentBGMSource >= 0 && BGM() != nullptr &&
           BGM()->GetSource(manager.currentBGMSource).IsPlaying();
}

std::string AudioManager::IsPlayBGMId() {
    AudioManager& manager = Instance();
    return manager.currentBGMSource >= 0 ? manager.playBGMId : std::string();
}

std::vector<std::string>& AudioManager::IsPlaySEId() {
    return Instance().playSEId;
}

void AudioManager::PlaySE(const std::string& id, bool loop) {
    AudioManager& manager = Instance();
    AudioMultiSource* effects = SE();
    Platform::AudioSource* source = effects ? effects->GetFreeSource() : nullptr;
    if (source == nullptr) {
        const int count = effects ? effects->channel() : 0;
        Platform::Log::Error(std::string(TAG) + "no free SE source. channel = " + std::to_string(count) +
                             ", id = " + id);
        return;
    }
    if (loop) {
        manager.playSEId.push_back(id);
    }
    source->SetClip(manager.LoadOrLog(AudioSourceIndex::SE, id));
    source->SetLoop(loop);
    source->Play();
}

void AudioManager::StopSE(int channel) {
    Instance().playSEId.clear();
    if (SE() != nullptr) {
        SE()->Stop(channel);
    }
}

void AudioManager::Stop() {
    AudioManager& manager = Instance();
    manager.CompleteFade();
    for (auto& kind : manager.sources) {
        if (kind) {
            kind->Stop(-1);
        }
    }
}

float AudioManager::masterVolume() {
    float value = 0;
    if (Instance().audioMixer) {
        Instance().audioMixer->GetFloat(Platform::AudioMixer::MASTER_VOLUME, value);
    }
    return value;
}

void AudioManager::SetMasterVolume(float decibels) {
    if (Instance().audioMixer) {
        Instance().audioMixer->SetFloat(Platform::AudioMixer::MASTER_VOLUME, decibels);
    }
}

float AudioManager::ToDecibel(float value) {
    const float level = 20.0f * std::log10(std::clamp(value, 0.0001f, 1.0f));
    return std::clamp(level, -80.0f, 0.0f);
}

}  // namespace Quenbrook
