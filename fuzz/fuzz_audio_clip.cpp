// Fuzzes audio clips: any bytes make a clip or throw AudioClipError, and a clip's decoder reads to its end.
#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"

using namespace Quenbrook::Platform;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::shared_ptr<const AudioClip> clip;
    try {
        clip = AudioClip::FromBytes(std::vector<uint8_t>(data, data + size), "fuzz", "fuzz input");
    } catch (const AudioClipError&) {
        return 0;
    }
    (void)clip->LengthSeconds();
    auto decoder = clip->OpenDecoder();
    if (!decoder) {
        return 0;
    }
    std::vector<float> buffer(1024 * static_cast<size_t>(decoder->Channels() > 0 ? decoder->Channels() : 1));
    // Bounded: a damaged stream must end, but a long valid one need not be read whole here.
    for (int block = 0; block < 4096; ++block) {
        if (decoder->Read(buffer.data(), 1024) == 0) {
            break;
        }
    }
    if (decoder->Rewind()) {
        (void)decoder->Read(buffer.data(), 1024);
    }
    return 0;
}
