// Output routing: a mixer is a tree of named groups with levels in decibels under its "Master" group.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Quenbrook::Platform {

class AudioMixer;

class AudioMixerGroup {
  public:
    AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent);

    const std::string& Name() const { return name_; }
    const std::string& Path() const { return path_; }  // "Master/BGM"
    AudioMixerGroup* Parent() const { return parent_; }
    AudioMixer& Mixer() const { return mixer_; }

    // The group's own level in decibels; 0 passes the sound unchanged, -80 or less is silence.
    float VolumeDecibels() const { return volumeDecibels_.load(); }
    void SetVolumeDecibels(float decibels) { volumeDecibels_.store(decibels); }
    // The factor this group and all its parents apply to a source's samples.
    float LinearGain() const;

  private:
    AudioMixer& mixer_;
    std::string name_;
    std::string path_;
    AudioMixerGroup* parent_;
    std::atomic<float> volumeDecibels_{0};
};

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
  public:
    static constexpr const char* MASTER_VOLUME = "MasterVolume";

    // A mixer with the root group "Master" and one child group per name.
    static std::shared_ptr<AudioMixer> Create(std::string name, const std::vector<std::string>& groupNames);

    // The game's built-in mixers, by name: "AudioMixer" (groups "BGM", "SE", "VOICE") exists from the start.
    static std::shared_ptr<AudioMixer> LoadBuiltIn(std::string_view name);
    static void RegisterBuiltIn(std::shared_ptr<AudioMixer> mixer);
    static void UnregisterBuiltIn(std::string_view name);
    // Puts the built-in mixers back as they were at start (tests).
    static void ResetBuiltIns();

    const std::string& Name() const { return name_; }
    std::shared_ptr<AudioMixerGroup> Master() { return Group(0); }
    // The groups whose path is `subPath` or ends with "/" + `subPath`, in creation order.
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(std::string_view subPath);

    // Exposed parameters: "MasterVolume" is the master group's level in decibels. False for an unknown name.
    bool SetFloat(std::string_view parameter, float value);
    bool GetFloat(std::string_view parameter, float& value) const;

    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

  private:
    explicit AudioMixer(std::string name) : name_(std::move(name)) {}
    std::shared_ptr<AudioMixerGroup> Group(size_t index);

    std::string name_;
    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
};

// Decibels to a linear factor: 0 dB is 1, -80 dB or less is 0.
float DecibelsToLinear(float decibels);

}  // namespace Quenbrook::Platform
