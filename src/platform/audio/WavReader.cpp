// WAVE parsing: walks the RIFF chunks, takes "fmt " and "data", and converts every sample to float.
#include "platform/audio/WavReader.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace Quenbrook::Platform {
namespace {

// Turns the bytes of a RIFF WAVE file into interleaved floats. ReadWav walks the chunks in file
// order, ReadFormat checks the format chunk, and Convert scales the data chunk sample by sample
// with that format. The format must therefore come before the data, and the walk ends at the first
// data chunk. Chunks of other kinds are skipped, and input that fails a check throws instead of
// giving a partial result.
constexpr uint16_t FORMAT_PCM = 1;
constexpr uint16_t FORMAT_FLOAT = 3;
constexpr uint16_t FORMAT_EXTENSIBLE = 0xFFFE;

uint32_t U32(const uint8_t* p) {
    // Built byte by byte, so neither alignment nor the host's byte order matters: 44 AC 00 00 in
    // hex gives 44100. The top byte is made unsigned first, so that its high bit is not shifted
    // into the sign of an int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

struct WavFormat {
    uint16_t format = 0;
    int channels = 0;
    int frequency = 0;
    int bits = 0;
};

WavFormat ReadFormat(const uint8_t* chunk, uint32_t size) {
    if (size < 16) {
        throw std::runtime_error("WAVE format chunk too short");
    }
    WavFormat format{U16(chunk), U16(chunk + 2), static_cast<int>(U32(chunk + 4)), U16(chunk + 14)};
    // An extensible chunk too short to hold the sub-format keeps its original code and is refused
    // below as unsupported.
    if (format.format == FORMAT_EXTENSIBLE && size >= 26) {
        format.format = U16(chunk + 24);  // the first two bytes of the sub-format GUID
    }
    const bool integer = format.format == FORMAT_PCM &&
                         (format.bits == 8 || format.bits == 16 || format.bits == 24 || format.bits == 32);
    const bool floating = format.format == FORMAT_FLOAT && format.bits == 32;
    if (!integer && !floating) {
        throw std::runtime_error("unsupported WAVE encoding (format " + std::to_string(format.format) + ", " +
                                 std::to_string(format.bits) + " bits)");
    }
    // A rate too large for int turns negative in the cast and fails the lower bound. At least one
    // channel also keeps the frame size in Convert above zero.
    if (format.channels < 1 || format.channels > 8 || format.frequency < 1000 || format.frequency > 384000) {
        throw std::runtime_error("unsupported WAVE channel count or sample rate");
    }
    return format;
}

float Sample(const uint8_t* p, const WavFormat& format) {
    switch (format.bits) {
        case 8:
            // 8-bit samples are unsigned with silence at 128, so 0 becomes -1 and 255 becomes
            // about 0.992.
            return (static_cast<int>(p[0]) - 128) / 128.0f;
        case 16:
            return static_cast<int16_t>(U16(p)) / 32768.0f;
        case 24: {
            // The three bytes go into the top of the word so that their sign lands in bit 31; the
            // shift down by 8 then keeps it. FF FF FF becomes -1, not 16777215.
            const int32_t value =
                static_cast<int32_t>((p[0] << 8) | (p[1] << 16) | (static_cast<uint32_t>(p[2]) << 24));
            return static_cast<float>(value >> 8) / 8388608.0f;
        }
        default:
            if (format.format == FORMAT_FLOAT) {
                float value = 0;
                // Copied rather than read through a float pointer, since the sample may not be
                // aligned.
                std::memcpy(&value, p, sizeof value);
                return value;
            }
            // Divided as double, which holds every 32-bit integer exactly, so rounding happens
            // only in the conversion to float.
            return static_cast<float>(static_cast<int32_t>(U32(p)) / 2147483648.0);
    }
}

std::vector<float> Convert(const uint8_t* data, uint32_t size, const WavFormat& format) {
    const size_t bytesPerSample = static_cast<size_t>(format.bits / 8);
    const size_t frameBytes = bytesPerSample * format.channels;
    // A 16-bit stereo frame takes 4 bytes, so 10 bytes of data are refused.
    if (size % frameBytes != 0) {
        throw std::runtime_error("WAVE data ends inside a sample frame (truncated)");
    }
    std::vector<float> samples(size / bytesPerSample);
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = Sample(data + i * bytesPerSample, format);
    }
    return samples;
}

}  // namespace

DecodedWav ReadWav(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        throw std::runtime_error("not a RIFF WAVE file");
    }
    WavFormat format;
    bool haveFormat = false;
    size_t offset = 12;
    while (offset + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + offset;
        const uint32_t size = U32(chunk + 4);
        // The loop condition guarantees the 8 header bytes, so the subtraction cannot wrap,
        // whatever size the chunk claims.
        if (size > bytes.size() - offset - 8) {
            throw std::runtime_error("WAVE chunk runs past the end of the file (truncated)");
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            format = ReadFormat(chunk + 8, size);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) {
                throw std::runtime_error("WAVE data chunk before its format chunk");
            }
            if (size == 0) {
                throw std::runtime_error("WAVE file holds no samples");
            }
            return DecodedWav{format.channels, format.frequency, Convert(chunk + 8, size, format)};
        }
        // Chunks start at even offsets, so an odd size is followed by a pad byte: size 5 moves on
        // by 8 + 5 + 1 = 14.
        offset += 8 + size + (size & 1);
    }
    throw std::runtime_error("WAVE file has no data chunk (truncated)");
}

}  // namespace Quenbrook::Platform
