// A reader of one clip's sample frames, from its start, as interleaved floats at the clip's own rate.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Quenbrook::Platform {

class AudioDecoder {
  public:
    virtual ~AudioDecoder() = default;

    // Reads up to `maxFrames` frames of Channels() samples each into `interleaved`; 0 means the end.
    virtual size_t Read(float* interleaved, size_t maxFrames) = 0;
    // Goes back to the first frame; false when the stream cannot seek (then it stays at its end).
    virtual bool Rewind() = 0;
    // Goes to frame `frame` from the start (the end when it lies beyond); false when the stream cannot seek.
    virtual bool Seek(int64_t frame) = 0;
    virtual int Channels() const = 0;
};

}  // namespace Quenbrook::Platform
