// Streams Ogg Vorbis from bytes in memory through libvorbisfile; only a few pages are decoded at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioDecoder.h"

namespace Quenbrook::Platform {

struct OggVorbisInfo {
    int channels = 0;
    int frequency = 0;
    int64_t frames = 0;
};

// Checks that the bytes are one complete Ogg Vorbis stream (every page whole, the last one closing the
// stream) and reads its format; throws std::runtime_error with the reason.
OggVorbisInfo ProbeOggVorbis(const std::vector<uint8_t>& bytes);

// Opens a decoder over the bytes; throws std::runtime_error if they do not open.
std::unique_ptr<AudioDecoder> OpenOggVorbisDecoder(std::shared_ptr<const std::vector<uint8_t>> bytes);

}  // namespace Quenbrook::Platform
