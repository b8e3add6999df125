// Ogg Vorbis decoding over memory: vorbisfile reads through callbacks from a cursor over shared bytes.
#include "platform/audio/OggVorbisDecoder.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include <vorbis/vorbisfile.h>

namespace Quenbrook::Platform {
namespace {

// Presents Vorbis bytes in memory to vorbisfile as if they were a file, and decodes them to
// interleaved floats. The read, seek and tell callbacks share one cursor, whose position stays
// between 0 and the size of the bytes. Probing checks the page structure first and then opens the
// stream briefly for its format and length. Each decoder has its own cursor over shared, constant
// bytes, so several can play one clip at different positions.
struct MemoryCursor {
    std::shared_ptr<const std::vector<uint8_t>> bytes;
    size_t position = 0;
};

size_t ReadMemory(void* destination, size_t size, size_t count, void* source) {
    auto* cursor = static_cast<MemoryCursor*>(source);
    // Cannot wrap below zero, since neither reading nor seeking moves the position past the end.
    const size_t available = cursor->bytes->size() - cursor->position;
    const size_t wanted = size == 0 ? 0 : std::min(size * count, available);
    std::memcpy(destination, cursor->bytes->data() + cursor->position, wanted);
    cursor->position += wanted;
    // Follows fread and counts items, not bytes: with items of 1 byte, 100 requested and 40 left,
    // it returns 40, and the next call returns 0 for the end of the data.
    return size == 0 ? 0 : wanted / size;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence) {
    auto* cursor = static_cast<MemoryCursor*>(source);
    const auto size = static_cast<ogg_int64_t>(cursor->bytes->size());
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR) {
        base = static_cast<ogg_int64_t>(cursor->position);
    } else if (whence == SEEK_END) {
        base = size;
    }
    const ogg_int64_t target = base + offset;
    // A target equal to the size is valid, because vorbisfile seeks to the end to learn the
    // length. A refused seek leaves the position unchanged.
    if (target < 0 || target > size) {
        return -1;
    }
    cursor->position = static_cast<size_t>(target);
    return 0;
}

long TellMemory(void* source) {
    return static_cast<long>(static_cast<MemoryCursor*>(source)->position);
}

// The null entry is the close callback: the cursor's shared pointer owns the bytes, so ov_clear
// has nothing to close.
const ov_callbacks MEMORY_CALLBACKS = {ReadMemory, SeekMemory, nullptr, TellMemory};

std::string OpenError(int code) {
    switch (code) {
        case OV_ENOTVORBIS:
            return "not Vorbis data";
        case OV_EBADHEADER:
            return "bad Vorbis header";
        case OV_EVERSION:
            return "unsupported Vorbis version";
        default:
            return "unreadable Ogg stream (error " + std::to_string(code) + ")";
    }
}

// Walks the pages from the start: each must be whole, and the last must carry the end-of-stream flag.
void CheckPages(const std::vector<uint8_t>& bytes) {
    constexpr size_t HEADER = 27;
    size_t offset = 0;
    bool endOfStream = false;
    while (offset < bytes.size()) {
        // The length is tested first, so neither the comparison nor the header reads below go past
        // the end.
        if (bytes.size() - offset < HEADER || std::memcmp(bytes.data() + offset, "OggS", 4) != 0) {
            throw std::runtime_error("truncated or damaged Ogg page at byte " + std::to_string(offset));
        }
        const size_t segments = bytes[offset + 26];
        if (bytes.size() - offset < HEADER + segments) {
            throw std::runtime_error("truncated Ogg page at byte " + std::to_string(offset));
        }
        // The body length is the sum of the segment table that follows the fixed header. Two
        // segments of 255 and 10 bytes make a body of 265 and a page of 27 + 2 + 265 = 294 bytes.
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i) {
            body += bytes[offset + HEADER + i];
        }
        const size_t pageSize = HEADER + segments + body;
        if (bytes.size() - offset < pageSize) {
            throw std::runtime_error("truncated Ogg page at byte " + std::to_string(offset));
        }
        // Overwritten on every page, so after the loop it holds the flag of the last one. Empty
        // input never enters the loop and is rejected below.
        endOfStream = (bytes[offset + 5] & 0x04) != 0;
        offset += pageSize;
    }
    if (!endOfStream) {
        throw std::runtime_error("Ogg stream ends without its last page (truncated)");
    }
}

class OggVorbisDecoder final : public AudioDecoder {
  public:
    explicit OggVorbisDecoder(std::shared_ptr<const std::vector<uint8_t>> bytes) {
        cursor_.bytes = std::move(bytes);
        // The cursor must hold its bytes before this call, which already reads the headers through
        // the callbacks.
        const int result = ov_open_callbacks(&cursor_, &file_, nullptr, 0, MEMORY_CALLBACKS);
        if (result != 0) {
            throw std::runtime_error(OpenError(result));
        }
        channels_ = ov_info(&file_, -1)->channels;
    }
    ~OggVorbisDecoder() override { ov_clear(&file_); }
    OggVorbisDecoder(const OggVorbisDecoder&) = delete;
    OggVorbisDecoder& operator=(const OggVorbisDecoder&) = delete;

    // One ov_read_float call may give fewer frames than requested, so this loops until the buffer
    // is full. A count below maxFrames means the stream ended or a decoding error other than a
    // hole stopped it.
    size_t Read(float* interleaved, size_t maxFrames) override {
        size_t done = 0;
        while (done < maxFrames) {
            float** planes = nullptr;
            const long got = ov_read_float(
                &file_, &planes, static_cast<int>(std::min<size_t>(maxFrames - done, 4096)), &section_);
            if (got == OV_HOLE) {
                continue;  // a gap in the data: go on with what follows
            }
            if (got <= 0) {
                break;
            }
            // The planes belong to vorbisfile and last only until its next call, so they are
            // copied out at once. The offset counts floats: after 1024 stereo frames, writing goes
            // on at index 2048.
            Interleave(planes, static_cast<size_t>(got), interleaved + done * channels_);
            done += static_cast<size_t>(got);
        }
        return done;
    }

    bool Rewind() override { return Seek(0); }
    bool Seek(int64_t frame) override {
        const ogg_int64_t total = ov_pcm_total(&file_, -1);
        // A frame before the start goes to 0 and one past the end goes to the end, where the next
        // Read returns 0.
        return ov_pcm_seek(&file_, std::clamp<ogg_int64_t>(frame, 0, total)) == 0;
    }
    int Channels() const override { return channels_; }

  private:
    void Interleave(float** planes, size_t frames, float* out) const {
        for (size_t frame = 0; frame < frames; ++frame) {
            for (int channel = 0; channel < channels_; ++channel) {
                *out++ = planes[channel][frame];
            }
        }
    }

    // vorbisfile keeps the address of this member for later reads and seeks, so the decoder must
    // stay where it was built; the deleted copy operations also rule out moves.
    MemoryCursor cursor_;
    OggVorbis_File file_{};
    int channels_ = 0;
    int section_ = 0;
};

}  // namespace

OggVorbisInfo ProbeOggVorbis(const std::vector<uint8_t>& bytes) {
    CheckPages(bytes);
    // Probing reads through a non-owning view: the caller's bytes outlive this call.
    MemoryCursor cursor{
        std::shared_ptr<const std::vector<uint8_t>>(&bytes, [](const std::vector<uint8_t>*) {}), 0};
    OggVorbis_File file{};
    const int result = ov_open_callbacks(&cursor, &file, nullptr, 0, MEMORY_CALLBACKS);
    if (result != 0) {
        throw std::runtime_error(OpenError(result));
    }
    OggVorbisInfo info;
    // ov_info returns a pointer into the open file's state, so the values are copied before
    // ov_clear.
    info.channels = ov_info(&file, -1)->channels;
    info.frequency = static_cast<int>(ov_info(&file, -1)->rate);
    info.frames = ov_pcm_total(&file, -1);
    ov_clear(&file);
    // Tested after ov_clear so that the throw leaves no decoder state behind.
    if (info.frames <= 0) {
        throw std::runtime_error("Ogg stream holds no samples");
    }
    return info;
}

std::unique_ptr<AudioDecoder> OpenOggVorbisDecoder(std::shared_ptr<const std::vector<uint8_t>> bytes) {
    return std::make_unique<OggVorbisDecoder>(std::move(bytes));
}

}  // namespace Quenbrook::Platform
