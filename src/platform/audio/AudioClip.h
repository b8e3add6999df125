// A sound clip made from the bytes of an asset: Ogg Vorbis is kept encoded and streamed, WAV is decoded
// whole.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioDecoder.h"

namespace Quenbrook::Platform {

// A clip's bytes are missing, cut short or not audio; the message names where the bytes came from.
class AudioClipError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class AudioClip {
  public:
    // Reads the format from the bytes ("OggS" or "RIFF....WAVE"). `origin` names the bytes in errors
    // (such as "assetBundle=sound/se,asset=se_001"). Throws AudioClipError.
    static std::shared_ptr<const AudioClip> FromBytes(std::vector<uint8_t> bytes, std::string name,
                                                      std::string_view origin);
    // The same, naming the archive and the asset in errors; the clip's name is the asset's.
    static std::shared_ptr<const AudioClip> FromAsset(std::vector<uint8_t> bytes,
                                                      std::string_view archiveName,
                                                      std::string_view assetName);
    // A clip of already decoded samples (tests, generated sounds); `interleaved` holds channels x frames.
    static std::shared_ptr<const AudioClip> FromSamples(std::vector<float> interleaved, int channels,
                                                        int frequency, std::string name);

    const std::string& Name() const { return name_; }
    int Channels() const { return channels_; }
    int Frequency() const { return frequency_; }      // samples per second per channel
    int64_t LengthFrames() const { return frames_; }  // frames of the whole clip
    double LengthSeconds() const { return static_cast<double>(frames_) / frequency_; }
    bool IsStreamed() const { return encoded_ != nullptr; }
    // Bytes this clip keeps: the encoded stream, or the decoded samples.
    size_t MemoryBytes() const;

    // A new reader at the first frame; it keeps the clip's data alive. Each playing source has its own.
    std::unique_ptr<AudioDecoder> OpenDecoder() const;

  private:
    AudioClip() = default;

    std::string name_;
    int channels_ = 0;
    int frequency_ = 0;
    int64_t frames_ = 0;
    std::shared_ptr<const std::vector<uint8_t>> encoded_;  // Ogg Vorbis, streamed
    std::shared_ptr<const std::vector<float>> samples_;    // decoded, interleaved
};

}  // namespace Quenbrook::Platform
