// Decodes a whole RIFF WAVE file (integer PCM of 8, 16, 24 or 32 bits, or 32-bit float) to floats.
#pragma once

#include <cstdint>
#include <vector>

namespace Quenbrook::Platform {

struct DecodedWav {
    int channels = 0;
    int frequency = 0;
    std::vector<float> samples;  // interleaved, -1 .. 1
};

// Throws std::runtime_error with the reason when the bytes are not a complete WAVE file.
DecodedWav ReadWav(const std::vector<uint8_t>& bytes);

}  // namespace Quenbrook::Platform
