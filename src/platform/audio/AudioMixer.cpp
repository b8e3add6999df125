// Mixer groups, their gains, and the table of built-in mixers.
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace Quenbrook::Platform {
namespace {

// Keeps a table of mixers by name and works out how loud each group is. The table is filled on
// first use, since lookup, registering and unregistering all go through MakeBuiltIns. Levels are
// stored in decibels and turned into factors when LinearGain is asked, so a change to the master
// group reaches its children without any update step.
constexpr const char* BUILT_IN_NAME = "AudioMixer";

std::map<std::string, std::shared_ptr<AudioMixer>, std::less<>>& BuiltIns() {
    static std::map<std::string, std::shared_ptr<AudioMixer>, std::less<>> mixers;
    return mixers;
}

// Kept apart from the table's emptiness, so unregistering the last mixer does not bring the
// built-in one back.
bool builtInsMade = false;

void MakeBuiltIns() {
    if (!builtInsMade) {
        builtInsMade = true;
        BuiltIns()[BUILT_IN_NAME] = AudioMixer::Create(BUILT_IN_NAME, {"BGM", "SE", "VOICE"});
    }
}

}  // namespace

float DecibelsToLinear(float decibels) {
    // -20 dB gives 0.1. At -80 dB the formula would still give 0.0001, so the cutoff makes it true
    // silence.
    return decibels <= -80.0f ? 0.0f : std::pow(10.0f, decibels / 20.0f);
}

AudioMixerGroup::AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent)
    : mixer_(mixer), name_(std::move(name)), parent_(parent) {
    // Built once from the parent's finished path, so the parent must exist first.
    path_ = parent_ ? parent_->Path() + "/" + name_ : name_;
}

float AudioMixerGroup::LinearGain() const {
    // Factors multiply up to the root: a group at -20 dB under a master at -20 dB gives 0.1 * 0.1
    // = 0.01. Silence at any level silences everything below it.
    const float own = DecibelsToLinear(VolumeDecibels());
    return parent_ ? own * parent_->LinearGain() : own;
}

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name, const std::vector<std::string>& groupNames) {
    std::shared_ptr<AudioMixer> mixer(new AudioMixer(std::move(name)));
    // The master group must stay at index 0; Master(), SetFloat and GetFloat rely on it.
    mixer->groups_.push_back(std::make_unique<AudioMixerGroup>(*mixer, "Master", nullptr));
    for (const std::string& groupName : groupNames) {
        // Children keep a raw pointer to the master. It stays valid when the vector grows, because
        // the groups themselves live on the heap.
        mixer->groups_.push_back(
            std::make_unique<AudioMixerGroup>(*mixer, groupName, mixer->groups_[0].get()));
    }
    return mixer;
}

std::shared_ptr<AudioMixer> AudioMixer::LoadBuiltIn(std::string_view name) {
    MakeBuiltIns();
    const auto found = BuiltIns().find(name);
    return found == BuiltIns().end() ? nullptr : found->second;
}

void AudioMixer::RegisterBuiltIn(std::shared_ptr<AudioMixer> mixer) {
    MakeBuiltIns();
    // Replaces a mixer of the same name; holders of the old one keep it alive. The argument must
    // not be null, as its name is read for the key.
    BuiltIns()[mixer->Name()] = std::move(mixer);
}

void AudioMixer::UnregisterBuiltIn(std::string_view name) {
    MakeBuiltIns();
    const auto found = BuiltIns().find(name);
    if (found != BuiltIns().end()) {
        BuiltIns().erase(found);
    }
}

void AudioMixer::ResetBuiltIns() {
    BuiltIns().clear();
    // The next table access builds the default mixer anew, with its levels back at 0 dB.
    builtInsMade = false;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::Group(size_t index) {
    // The group shares the mixer's lifetime: a source routed to it keeps the whole mixer alive.
    return std::shared_ptr<AudioMixerGroup>(shared_from_this(), groups_[index].get());
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(std::string_view subPath) {
    std::vector<std::shared_ptr<AudioMixerGroup>> found;
    for (size_t i = 0; i < groups_.size(); ++i) {
        const std::string& path = groups_[i]->Path();
        const bool whole = path == subPath;
        // The character before the match must be a slash. In "Master/BGM", "BGM" starts at 7 and
        // index 6 is '/', so it matches; "GM" has 'B' before it and does not. The size test keeps
        // that index from wrapping.
        const bool tail = path.size() > subPath.size() && path.ends_with(subPath) &&
                          path[path.size() - subPath.size() - 1] == '/';
        if (!subPath.empty() && (whole || tail)) {
            found.push_back(Group(i));
        }
    }
    return found;
}

bool AudioMixer::SetFloat(std::string_view parameter, float value) {
    if (parameter != MASTER_VOLUME) {
        return false;
    }
    groups_[0]->SetVolumeDecibels(value);
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& value) const {
    if (parameter != MASTER_VOLUME) {
        return false;
    }
    value = groups_[0]->VolumeDecibels();
    return true;
}

}  // namespace Quenbrook::Platform
