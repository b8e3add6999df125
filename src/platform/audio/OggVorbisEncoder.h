// Encodes float samples as Ogg Vorbis with libvorbisenc (the content tool's sounds, test clips).
#pragma once

#include <cstdint>
#include <vector>

namespace Quenbrook::Platform {

struct OggVorbisEncodeOptions {
    int channels = 2;
    int frequency = 48000;
    float quality = 0.4f;  // VBR quality, -0.1 .. 1
    uint32_t serial = 1;   // the stream's serial number; fixed so that the output is reproducible
};

// `interleaved` holds channels x frames samples in -1 .. 1. Throws std::runtime_error on a bad layout.
std::vector<uint8_t> EncodeOggVorbis(const std::vector<float>& interleaved,
                                     const OggVorbisEncodeOptions& options);

}  // namespace Quenbrook::Platform
