// The setting's defaults: two sources per kind at volume 0.1, each routed to the group named after its kind.
#include "audio/AudioManagerSetting.h"

namespace Quenbrook {

std::string_view AudioSourceIndexName(AudioSourceIndex index) {
    switch (index) {
        case AudioSourceIndex::BGM:
            return "BGM";
        case AudioSourceIndex::SE:
            return "SE";
        case AudioSourceIndex::VOICE:
            return "VOICE";
    }
    return "";
}

AudioManagerSetting::AudioManagerSetting() {
    for (int i = 0; i < AUDIO_SOURCE_KINDS; ++i) {
        items[i].mixerGroup = std::string(AudioSourceIndexName(static_cast<AudioSourceIndex>(i)));
    }
}

}  // namespace Quenbrook
