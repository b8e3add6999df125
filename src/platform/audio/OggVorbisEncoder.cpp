// Ogg Vorbis encoding: the standard libvorbisenc sequence, headers first, then blocks until the stream
// closes.
#include "platform/audio/OggVorbisEncoder.h"

#include <algorithm>
#include <stdexcept>

#include <vorbis/vorbisenc.h>

namespace Quenbrook::Platform {
namespace {

// Encodes interleaved floats into a complete Ogg Vorbis stream held in memory. The constructor
// sets up the library states and writes the headers, Write feeds samples in chunks, and Finish
// closes the stream and gives up the bytes. Samples pass through planar analysis buffers, then
// Drain carries them on as blocks, packets and pages into one byte vector. Finish comes last and
// once, since it marks the end of the stream and moves the vector out.
class Encoder {
  public:
    explicit Encoder(const OggVorbisEncodeOptions& options) : channels_(options.channels) {
        vorbis_info_init(&info_);
        if (vorbis_encode_init_vbr(&info_, options.channels, options.frequency, options.quality) != 0) {
            // A constructor that throws never gets its destructor run, so the one state set up so
            // far is cleared here.
            vorbis_info_clear(&info_);
            throw std::runtime_error("Vorbis encoder does not accept " + std::to_string(options.channels) +
                                     " channels at " + std::to_string(options.frequency) + " Hz");
        }
        vorbis_comment_init(&comment_);
        vorbis_analysis_init(&dsp_, &info_);
        vorbis_block_init(&dsp_, &block_);
        ogg_stream_init(&stream_, static_cast<int>(options.serial));
        WriteHeaders();
    }
    ~Encoder() {
        // Cleared in the reverse order of setup, because the block refers to the analysis state
        // and that in turn to the info.
        ogg_stream_clear(&stream_);
        vorbis_block_clear(&block_);
        vorbis_dsp_clear(&dsp_);
        vorbis_comment_clear(&comment_);
        vorbis_info_clear(&info_);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    void Write(const float* interleaved, size_t frames) {
        constexpr size_t CHUNK = 4096;
        for (size_t start = 0; start < frames; start += CHUNK) {
            // The last chunk takes the remainder: 10000 frames go in as 4096, 4096 and 1808.
            const size_t count = std::min(CHUNK, frames - start);
            float** planes = vorbis_analysis_buffer(&dsp_, static_cast<int>(count));
            for (size_t frame = 0; frame < count; ++frame) {
                for (int channel = 0; channel < channels_; ++channel) {
                    planes[channel][frame] = interleaved[(start + frame) * channels_ + channel];
                }
            }
            vorbis_analysis_wrote(&dsp_, static_cast<int>(count));
            // A chunk need not complete a block; samples that do not yet fill one stay in the
            // analysis state for the next call.
            Drain();
        }
    }

    std::vector<uint8_t> Finish() {
        // A count of zero tells libvorbis that the input is over, so the final Drain gets the
        // remaining blocks and a last packet marked as end of stream.
        vorbis_analysis_wrote(&dsp_, 0);
        Drain();
        return std::move(bytes_);
    }

  private:
    void WriteHeaders() {
        ogg_packet header{};
        ogg_packet commentHeader{};
        ogg_packet codeHeader{};
        vorbis_analysis_headerout(&dsp_, &comment_, &header, &commentHeader, &codeHeader);
        ogg_stream_packetin(&stream_, &header);
        ogg_stream_packetin(&stream_, &commentHeader);
        ogg_stream_packetin(&stream_, &codeHeader);
        ogg_page page{};
        // Flushing forces out pages that are not full, so the headers end on their own page and
        // audio begins on a fresh one, as the Ogg Vorbis mapping requires.
        while (ogg_stream_flush(&stream_, &page) != 0) {
            Append(page);
        }
    }

    void Drain() {
        while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
            // No packet is taken here, because the bitrate manager receives the block and hands
            // out its packets in the loop below.
            vorbis_analysis(&block_, nullptr);
            vorbis_bitrate_addblock(&block_);
            ogg_packet packet{};
            while (vorbis_bitrate_flushpacket(&dsp_, &packet) == 1) {
                ogg_stream_packetin(&stream_, &packet);
                ogg_page page{};
                while (ogg_stream_pageout(&stream_, &page) != 0) {
                    Append(page);
                }
            }
        }
        ogg_page page{};
        // ogg_stream_pageout holds back a page that is not full enough; once the last packet is
        // in, flushing makes sure no remainder stays in the stream.
        if (ogg_stream_eos(&stream_) != 0) {
            while (ogg_stream_flush(&stream_, &page) != 0) {
                Append(page);
            }
        }
    }

    void Append(const ogg_page& page) {
        // The page only points into libogg's own storage, so both parts are copied before the next
        // call on the stream.
        bytes_.insert(bytes_.end(), page.header, page.header + page.header_len);
        bytes_.insert(bytes_.end(), page.body, page.body + page.body_len);
    }

    int channels_;
    vorbis_info info_{};
    vorbis_comment comment_{};
    vorbis_dsp_state dsp_{};
    vorbis_block block_{};
    ogg_stream_state stream_{};
    std::vector<uint8_t> bytes_;
};

}  // namespace

std::vector<uint8_t> EncodeOggVorbis(const std::vector<float>& interleaved,
                                     const OggVorbisEncodeOptions& options) {
    // The channel count is tested first, which keeps the remainder from dividing by zero. Seven
    // floats for two channels are refused.
    if (options.channels < 1 || interleaved.empty() || interleaved.size() % options.channels != 0) {
        throw std::runtime_error("samples do not divide into frames of " + std::to_string(options.channels) +
                                 " channels");
    }
    Encoder encoder(options);
    encoder.Write(interleaved.data(), interleaved.size() / options.channels);
    return encoder.Finish();
}

}  // namespace Quenbrook::Platform
