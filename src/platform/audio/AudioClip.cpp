// Clip loading: picks the format from the first bytes and checks the whole stream before the clip exists.
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/audio/OggVorbisDecoder.h"
#include "platform/audio/WavReader.h"

namespace Quenbrook::Platform {
namespace {

// Serves decoded samples from memory shared with the clip.
class SampleDecoder final : public AudioDecoder {
  public:
    // Turns asset bytes or ready samples into an immutable clip and hands out independent readers
    // of it. FromAsset only builds the origin text and defers to FromBytes, which fills either the
    // encoded stream or the decoded samples, never both. OpenDecoder and MemoryBytes choose their
    // branch by which of the two is set. Readers share the clip's data through shared pointers and
    // keep their own positions, so several can play one clip at once.
    SampleDecoder(std::shared_ptr<const std::vector<float>> samples, int channels)
        : samples_(std::move(samples)), channels_(channels) {}

    size_t Read(float* interleaved, size_t maxFrames) override {
        const size_t total = samples_->size() / channels_;
        // The position never passes the total, so the subtraction cannot wrap. With 10 frames and
        // position 8, a request for 4 gives 2, and the next gives 0, which marks the end.
        const size_t frames = std::min(maxFrames, total - position_);
        std::memcpy(interleaved, samples_->data() + position_ * channels_,
                    frames * channels_ * sizeof(float));
        position_ += frames;
        return frames;
    }
    bool Rewind() override { return Seek(0); }
    bool Seek(int64_t frame) override {
        // Negative frames become 0 before the cast; cast directly, -1 would turn into a huge
        // size_t and land at the end instead of the start. Frames past the end stop at the total,
        // which keeps Read's subtraction valid.
        position_ = std::min(static_cast<size_t>(std::max<int64_t>(frame, 0)), samples_->size() / channels_);
        return true;
    }
    int Channels() const override { return channels_; }

  private:
    std::shared_ptr<const std::vector<float>> samples_;
    int channels_;
    size_t position_ = 0;
};

bool StartsWith(const std::vector<uint8_t>& bytes, const char* magic, size_t offset = 0) {
    const size_t length = std::strlen(magic);
    // The size is tested first, so memcmp never reads past a short buffer.
    return bytes.size() >= offset + length && std::memcmp(bytes.data() + offset, magic, length) == 0;
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::FromBytes(std::vector<uint8_t> bytes, std::string name,
                                                      std::string_view origin) {
    // The constructor is private, which make_shared cannot reach, hence the plain new.
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->name_ = std::move(name);
    try {
        if (bytes.empty()) {
            throw std::runtime_error("no bytes");
        }
        if (StartsWith(bytes, "OggS")) {
            // Probing has to come before the bytes are moved into the clip below. It also makes a
            // bad stream fail here, at load time, instead of during playback.
            const OggVorbisInfo info = ProbeOggVorbis(bytes);
            clip->channels_ = info.channels;
            clip->frequency_ = info.frequency;
            clip->frames_ = info.frames;
            clip->encoded_ = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
        } else if (StartsWith(bytes, "RIFF") && StartsWith(bytes, "WAVE", 8)) {
            DecodedWav wav = ReadWav(bytes);
            clip->channels_ = wav.channels;
            clip->frequency_ = wav.frequency;
            // Counted before the samples are moved away, since a moved-from vector no longer has
            // the size. 88200 samples in 2 channels make 44100 frames.
            clip->frames_ = static_cast<int64_t>(wav.samples.size() / wav.channels);
            clip->samples_ = std::make_shared<const std::vector<float>>(std::move(wav.samples));
        } else {
            throw std::runtime_error("not an Ogg Vorbis or WAVE file");
        }
    } catch (const std::runtime_error& error) {
        // Every runtime_error from the branches above, the readers' included, leaves as one
        // AudioClipError that carries the origin. Other exceptions, such as a failed allocation,
        // pass through unchanged.
        throw AudioClipError("fail load audio clip. " + std::string(origin) + " : " + error.what());
    }
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::FromAsset(std::vector<uint8_t> bytes,
                                                      std::string_view archiveName,
                                                      std::string_view assetName) {
    const std::string origin = "assetBundle=" + std::string(archiveName) + ",asset=" + std::string(assetName);
    return FromBytes(std::move(bytes), std::string(assetName), origin);
}

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::vector<float> interleaved, int channels,
                                                        int frequency, std::string name) {
    // The channel test stands first because the remainder at the end would otherwise divide by
    // zero. 7 samples in 2 channels are refused, as the last frame would be incomplete.
    if (channels < 1 || frequency < 1 || interleaved.empty() || interleaved.size() % channels != 0) {
        throw AudioClipError("fail load audio clip. name=" + name + " : bad sample layout");
    }
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->name_ = std::move(name);
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    clip->frames_ = static_cast<int64_t>(interleaved.size() / channels);
    clip->samples_ = std::make_shared<const std::vector<float>>(std::move(interleaved));
    return clip;
}

size_t AudioClip::MemoryBytes() const {
    return encoded_ ? encoded_->size() : samples_->size() * sizeof(float);
}

std::unique_ptr<AudioDecoder> AudioClip::OpenDecoder() const {
    if (encoded_) {
        return OpenOggVorbisDecoder(encoded_);
    }
    return std::make_unique<SampleDecoder>(samples_, channels_);
}

}  // namespace Quenbrook::Platform
