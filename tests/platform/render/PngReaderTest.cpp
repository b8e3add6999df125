// The PNG reader: every row filter in RGB and RGBA gives the pixels SDL2_image gives, the opacity is
// known without a second look, other kinds of PNG go to SDL2_image, and broken files are refused with
// the picture's name and what is wrong.
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <libdeflate.h>

#include "platform/render/PngReader.h"
#include "platform/render/Texture.h"

namespace Quenbrook::Platform {
namespace {

using Bytes = std::vector<uint8_t>;

// Appends value as four bytes, most significant first, the order PNG uses for chunk lengths,
// picture sizes and checksums: 0x0102 gives 00 00 01 02. The shift has to be signed, as the loop
// ends when it drops from 0 to -8.
void PutBigEndian(Bytes& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(uint8_t(value >> shift));
    }
}

// Writes length, type, data and checksum. The length counts the data alone while the checksum also
// covers the type, which is why both are first joined in `typed`. Empty data still gives a chunk
// of 12 bytes. `type` must point to at least four characters.
void PutChunk(Bytes& out, const char* type, const Bytes& data) {
    PutBigEndian(out, uint32_t(data.size()));
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    PutBigEndian(out, libdeflate_crc32(0, typed.data(), typed.size()));
}

// Packs raw into a zlib stream, the form PNG requires for the pixel data. The buffer starts at the
// worst-case size, so the compressor has room for whatever raw holds, and is then cut to what was
// written.
Bytes Deflate(const Bytes& raw) {
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(6);
    Bytes out(libdeflate_zlib_compress_bound(compressor, raw.size()));
    // The compression finishes before resize runs, so it still sees the full worst-case size.
    out.resize(libdeflate_zlib_compress(compressor, raw.data(), raw.size(), out.data(), out.size()));
    libdeflate_free_compressor(compressor);
    return out;
}

// Picks the neighbour closest to a + b - c, with a the left, b the upper and c the upper-left
// sample. For a = 10, b = 20, c = 10 the estimate is 20, the distances are 10, 0 and 10, and b
// wins. The sums need int, as they run from -255 to 510.
uint8_t Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    // The order of the comparisons settles ties: a before b before c. A decoder that breaks ties
    // in another order would rebuild different pixels.
    return uint8_t(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// A picture as a writer would store it: 8 bits per sample, `channels` samples a pixel (1 grey, 3 RGB,
// 4 RGBA), each row filtered with filter (y + firstFilter) % 5, so one picture holds every filter.
struct Picture {
    int width = 7;
    // Six rows against five filters: each filter occurs, and the last row repeats the filter of
    // the top row.
    int height = 6;
    int channels = 4;
    // Chooses the filter of the top row, the one row with nothing above it. Running it from 0 to 4
    // puts each filter in that position once.
    int firstFilter = 0;
    std::vector<uint8_t> samples;  // top row first

    // Noise from a generator with a fixed seed, so each run tests the same samples. The
    // multiplication wraps at 32 bits by design, and the sample comes from bits 16 to 23 because
    // the low bits of such a generator repeat after short periods.
    static Picture Varied(int channels, int firstFilter) {
        Picture picture{7, 6, channels, firstFilter, {}};
        uint32_t seed = 12345;
        for (int i = 0; i < picture.width * picture.height * channels; ++i) {
            seed = seed * 1103515245u + 12345u;
            picture.samples.push_back(uint8_t(seed >> 16));
        }
        return picture;
    }
    // Falling to the right twice as fast as it rises downwards: the upper and the upper-left neighbour
    // of a pixel predict it equally well, a tie the filter that picks among neighbours must break the
    // way the format says.
    static Picture Crossed(int channels, int firstFilter) {
        Picture picture{7, 6, channels, firstFilter, {}};
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                for (int channel = 0; channel < channels; ++channel) {
                    // At (1,1) in channel 0 the left sample is 209, the upper 182 and the
                    // upper-left 200. The estimate is 191, both upper neighbours are 9 away, and
                    // the upper one must win. Later channels pass 255 and wrap: 320 is stored as
                    // 64.
                    picture.samples.push_back(uint8_t(200 - 18 * x + 9 * y + 40 * channel));
                }
            }
        }
        return picture;
    }
    // The pixel a correct reader must produce, taken straight from the samples without any
    // filtering. Grey is repeated in red, green and blue, and pictures without an alpha channel
    // count as fully opaque.
    uint32_t Argb(int x, int y) const {
        const uint8_t* p = &samples[size_t((y * width + x) * channels)];
        if (channels == 1) {
            return 0xFF000000u | uint32_t(p[0]) << 16 | uint32_t(p[0]) << 8 | p[0];
        }
        const uint32_t alpha = channels == 4 ? p[3] : 0xFF;
        return alpha << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
    // Gives the byte stream to be compressed: one filter byte before each row, then the row's
    // differences from its prediction. Predictions use the unfiltered samples, which a decoder has
    // already rebuilt at that point. An RGBA picture of 7 x 6 gives 6 * (1 + 28) = 174 bytes.
    Bytes Filtered() const {
        const size_t stride = size_t(width * channels);
        Bytes raw;
        // PNG treats the row above the top row as zeros, so the filters that look upwards need no
        // special case.
        const Bytes zeros(stride, 0);
        for (int y = 0; y < height; ++y) {
            const uint8_t filter = uint8_t((y + firstFilter) % 5);
            const uint8_t* row = &samples[y * stride];
            const uint8_t* above = y == 0 ? zeros.data() : &samples[(y - 1) * stride];
            raw.push_back(filter);
            for (size_t i = 0; i < stride; ++i) {
                // The left neighbour is the same channel one whole pixel back, not the previous
                // byte. The first pixel of a row has none and uses 0.
                const int a = i >= size_t(channels) ? row[i - channels] : 0;
                const int b = above[i];
                const int c = i >= size_t(channels) ? above[i - channels] : 0;
                // The average is formed in int and rounds down: 255 and 254 add up to 509 and give
                // 254. In eight bits the sum would lose its carry.
                const int predictor = filter == 0   ? 0
                                      : filter == 1 ? a
                                      : filter == 2 ? b
                                      : filter == 3 ? (a + b) / 2
                                                    : Paeth(a, b, c);
                // The difference is kept modulo 256: 5 - 10 is stored as 251, and a decoder adding
                // 10 gets 261, which wraps back to 5.
                raw.push_back(uint8_t(row[i] - predictor));
            }
        }
        return raw;
    }
    // The 13 bytes of the header chunk. The two fixed zeros are the compression and the filter
    // method, for which PNG defines no other value. Only width and height come from the picture,
    // so a header can disagree with the samples.
    Bytes Header(int colourType, int depth = 8, int interlace = 0) const {
        Bytes ihdr;
        PutBigEndian(ihdr, uint32_t(width));
        PutBigEndian(ihdr, uint32_t(height));
        ihdr.insert(ihdr.end(), {uint8_t(depth), uint8_t(colourType), 0, 0, uint8_t(interlace)});
        return ihdr;
    }
    int ColourType() const { return channels == 1 ? 0 : channels == 3 ? 2 : 6; }
    // The whole file; `extra` chunks go between the header and the pixel data.
    Bytes File(const std::vector<std::pair<const char*, Bytes>>& extra = {}) const {
        Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        PutChunk(out, "IHDR", Header(ColourType()));
        for (const auto& [type, data] : extra) {
            PutChunk(out, type, data);
        }
        PutChunk(out, "IDAT", Deflate(Filtered()));
        PutChunk(out, "IEND", {});
        return out;
    }
};

// The pitch is in bytes and may include padding, so the row is found in bytes before the cast to
// 32-bit pixels. The surface must have four bytes per pixel, and x and y must lie inside it.
uint32_t PixelOf(const SDL_Surface& surface, int x, int y) {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface.pixels) +
                                             size_t(y) * size_t(surface.pitch))[x];
}

// SDL2_image's reading of the same bytes, as ARGB.
std::vector<uint32_t> ReferencePixels(const Bytes& file) {
    // The final 1 lets SDL2_image close the stream, also when decoding fails. The stream reads
    // directly from `file`, which outlives the call.
    SDL_Surface* decoded = IMG_Load_RW(SDL_RWFromConstMem(file.data(), int(file.size())), 1);
    // An ASSERT cannot be used in a function that returns a value. The failure is recorded here
    // and the empty result then fails the size check in the filter test.
    EXPECT_NE(decoded, nullptr) << IMG_GetError();
    if (!decoded) {
        return {};
    }
    // The decoder chooses its own pixel format, for instance 24 bits for RGB, so the picture is
    // converted before PixelOf may read it.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    std::vector<uint32_t> pixels;
    for (int y = 0; y < argb->h; ++y) {
        for (int x = 0; x < argb->w; ++x) {
            pixels.push_back(PixelOf(*argb, x, y));
        }
    }
    SDL_FreeSurface(argb);
    SDL_FreeSurface(decoded);
    return pixels;
}

TEST(PngReaderTest, EveryRowFilterInRgbAndRgbaGivesThePixelsSdlImageGives) {
    // Two patterns, two channel counts and five starting filters make 20 pictures. Varied and
    // Crossed are static members, so `make` is an ordinary function pointer.
    for (const auto& [kind, make] :
         {std::pair{"varied", &Picture::Varied}, std::pair{"crossed", &Picture::Crossed}}) {
        for (const int channels : {3, 4}) {
            for (int firstFilter = 0; firstFilter < 5; ++firstFilter) {
                SCOPED_TRACE(std::string(kind) + ", channels " + std::to_string(channels) +
                             ", top row filter " + std::to_string(firstFilter));
                const Picture picture = make(channels, firstFilter);
                const Bytes file = picture.File();
                const std::optional<PngPicture> read = ReadPng(file, "varied");
                ASSERT_TRUE(read.has_value());
                const std::vector<uint32_t> reference = ReferencePixels(file);
                // Stops here when the reference is empty or of another size, as the loops below
                // index it without a check.
                ASSERT_EQ(reference.size(), size_t(picture.width * picture.height));
                ASSERT_EQ(read->surface->w, picture.width);
                ASSERT_EQ(read->surface->h, picture.height);
                ASSERT_EQ(read->surface->format->format, SDL_PIXELFORMAT_ARGB8888);
                for (int y = 0; y < picture.height; ++y) {
                    for (int x = 0; x < picture.width; ++x) {
                        // The reference is held against the samples first. A failure here points
                        // to the encoder in this test, one on the next check to the reader.
                        ASSERT_EQ(reference[size_t(y * picture.width + x)], picture.Argb(x, y))
                            << x << "," << y;
                        ASSERT_EQ(PixelOf(*read->surface, x, y), picture.Argb(x, y)) << x << "," << y;
                    }
                }
                // RGB has no alpha and must be reported opaque. The RGBA pictures must not be: in
                // the crossed one the first alpha is 200 + 120 = 320, stored as 64.
                EXPECT_EQ(read->opaque, channels == 3);
                // ReadPng hands the surface over to its caller, who has to release it.
                SDL_FreeSurface(read->surface);
            }
        }
    }
}

TEST(PngReaderTest, OpacityIsKnownFromThePixelsRead) {
    Picture picture = Picture::Varied(4, 2);
    // Alpha is the fourth sample of each pixel, at 3, 7, 11 and so on.
    for (size_t i = 3; i < picture.samples.size(); i += 4) {
        picture.samples[i] = 0xFF;
    }
    const std::shared_ptr<Texture> opaque = Texture::FromImageBytes(picture.File(), "opaque");
    EXPECT_TRUE(opaque->IsOpaque());
    // The last row uses filter (5 + 2) % 5 = 2, the difference from the row above. The changed
    // alpha is therefore stored as 0xFE - 0xFF = 0xFF, where an opaque one is stored as 0, so
    // opacity has to be judged on rebuilt pixels, down to the last.
    picture.samples.back() = 0xFE;  // the last pixel, in the last row
    EXPECT_FALSE(Texture::FromImageBytes(picture.File(), "translucent")->IsOpaque());
}

// Kinds the content build does not write are left to SDL2_image, which still reads them.
TEST(PngReaderTest, OtherKindsOfPngAreLeftToTheGeneralReader) {
    const Picture grey = Picture::Varied(1, 1);
    Picture rgb = Picture::Varied(3, 4);
    // For RGB this chunk names one colour as transparent, as three 16-bit samples: 1, 2 and 3.
    const Bytes transparentColour = rgb.File({{"tRNS", {0, 1, 0, 2, 0, 3}}});
    struct Case {
        const char* name;
        Bytes file;
        std::vector<uint32_t> pixels;  // what the texture must hold; empty: as SDL2_image reads it
    };
    std::vector<uint32_t> greyPixels;
    for (int y = 0; y < grey.height; ++y) {
        for (int x = 0; x < grey.width; ++x) {
            greyPixels.push_back(grey.Argb(x, y));
        }
    }
    const Case cases[] = {
        {"grey", grey.File(), greyPixels},
        {"a transparent colour", transparentColour, {}},
        {"no PNG", Bytes{'B', 'M', 0, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty result means the file is left to the other reader. It is not an error, which
        // would be an exception as in the broken files below.
        EXPECT_FALSE(ReadPng(c.file, c.name).has_value());
    }
    const std::shared_ptr<Texture> texture = Texture::FromImageBytes(cases[0].file, "grey");
    for (int y = 0; y < grey.height; ++y) {
        for (int x = 0; x < grey.width; ++x) {
            ASSERT_EQ(PixelOf(*texture->Surface(), x, y), greyPixels[size_t(y * grey.width + x)]);
        }
    }
    // The temporary texture lives until the whole expression ends, long enough for PixelOf to read
    // its surface.
    EXPECT_EQ(PixelOf(*Texture::FromImageBytes(transparentColour, "keyed")->Surface(), 0, 0),
              ReferencePixels(transparentColour)[0]);
}

TEST(PngReaderTest, BrokenFilesAreRefusedWithTheNameAndWhatIsWrong) {
    const Picture picture = Picture::Varied(4, 0);
    const Bytes good = picture.File();
    // The header chunk takes 4 bytes of length, 4 of type, 13 of data and 4 of checksum. 33 is
    // thus where the length of the pixel data chunk starts.
    const size_t idat = 8 + 25;  // signature, header chunk
    // Wraps the given stream in a file whose chunks and checksums are all correct, so the content
    // of the stream is the one thing left to complain about.
    const auto withPixelData = [&picture](const Bytes& raw) {
        Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        PutChunk(out, "IHDR", picture.Header(6));
        PutChunk(out, "IDAT", Deflate(raw));
        PutChunk(out, "IEND", {});
        return out;
    };
    Bytes badFilter = picture.Filtered();
    // The first byte of the stream is the filter of the top row, and 4 is the highest filter PNG
    // defines.
    badFilter[0] = 5;
    Bytes longer = picture.Filtered();
    longer.push_back(0);
    Bytes shorter = picture.Filtered();
    shorter.pop_back();
    Bytes flipped = good;
    // Eight bytes of length and type come first, so this changes the third byte of compressed
    // data. The stored checksum stays as it was and no longer matches.
    flipped[idat + 10] ^= 0x40;
    Bytes huge = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Picture wide = picture;
    // The samples still belong to a width of 7. Just Header may be called on this picture, as
    // Filtered would read past their end.
    wide.width = 20000;
    PutChunk(huge, "IHDR", wide.Header(6));
    Bytes noPixels = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PutChunk(noPixels, "IHDR", picture.Header(6));
    PutChunk(noPixels, "IEND", {});
    Bytes notInflating = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PutChunk(notInflating, "IHDR", picture.Header(6));
    // 78 9C is a valid zlib header, but the FF after it announces a block type that deflate
    // reserves. PutChunk computes a matching checksum, so the fault shows up in inflating and not
    // earlier.
    PutChunk(notInflating, "IDAT", {0x78, 0x9C, 0xFF, 0xFF, 0xFF});
    struct Case {
        const char* name;
        Bytes file;
        const char* why;
    };
    // The cut file keeps 33 + 20 = 53 bytes: the pixel data chunk has its length, its type and 12
    // bytes of data, fewer than its length promises.
    const Case cases[] = {
        {"cut in its pixel data", Bytes(good.begin(), good.begin() + long(idat) + 20), "cut short"},
        {"a flipped bit", flipped, "fails its checksum"},
        {"an unknown row filter", withPixelData(badFilter), "unknown filter 5"},
        {"more pixel data than the picture", withPixelData(longer), "larger than the picture"},
        {"less pixel data than the picture", withPixelData(shorter), "1 bytes early"},
        {"pixel data that does not inflate", notInflating, "does not inflate"},
        {"20000 pixels wide", huge, "20000 x 6"},
        {"no pixel data", noPixels, "no pixel data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Texture::FromImageBytes(c.file, "ui/common/broken");
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("ui/common/broken"), std::string::npos) << message;
            EXPECT_NE(message.find(c.why), std::string::npos) << message;
        }
    }
}

}  // namespace
}  // namespace Quenbrook::Platform
