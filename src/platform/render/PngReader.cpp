// The PNG reader for the content build's pictures.
#include "platform/render/PngReader.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

#include <SDL.h>
#include <libdeflate.h>

namespace Quenbrook::Platform {

namespace {

// Decodes 8-bit RGB and RGBA PNG files without interlacing into ARGB8888 surfaces. ReadPng checks
// the signature, ReadChunks validates the chunks and gathers the compressed parts, libdeflate
// inflates them into one row buffer, and Convert undoes the row filters and packs the pixels. An
// empty result means the format is left to another reader, while damaged data throws an error that
// names the picture. The decompressor and, up to a size limit, the row buffer are reused within
// each thread.
constexpr std::array<uint8_t, 8> SIGNATURE = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Bounds the memory a header can ask for: 16384 x 16384 RGBA needs about 1 GB of rows, and the
// sides fit the int that SDL takes.
constexpr uint32_t MAX_SIDE = 16384;

uint32_t BigEndian(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

struct Header {
    uint32_t width = 0;
    uint32_t height = 0;
    int channels = 0;  // 3: RGB, 4: RGBA
};

// The pixel data of the file: the IDAT chunks joined.
struct Chunks {
    Header header;
    // These spans point into the caller's bytes, so they are valid only as long as that buffer.
    std::vector<std::span<const uint8_t>> data;
    bool transparentColour = false;
};

[[noreturn]] void Broken(const std::string& name, const std::string& why) {
    throw std::runtime_error(name + ": not a readable picture: " + why);
}

// False when the header names a kind this reader leaves to the general one.
bool ReadHeader(std::span<const uint8_t> ihdr, Header& header, const std::string& name) {
    if (ihdr.size() != 13) {
        Broken(name, "the PNG header has " + std::to_string(ihdr.size()) + " bytes, not 13");
    }
    header.width = BigEndian(ihdr.data());
    header.height = BigEndian(ihdr.data() + 4);
    const uint8_t depth = ihdr[8], colour = ihdr[9], compression = ihdr[10], filter = ihdr[11],
                  interlace = ihdr[12];
    // Checked before the format, so an empty or oversized picture throws even when its kind would
    // be left to the other reader.
    if (header.width == 0 || header.height == 0 || header.width > MAX_SIDE || header.height > MAX_SIDE) {
        Broken(name, "a picture of " + std::to_string(header.width) + " x " + std::to_string(header.height) +
                         " pixels");
    }
    if (depth != 8 || (colour != 2 && colour != 6) || compression != 0 || filter != 0 || interlace != 0) {
        return false;
    }
    header.channels = colour == 6 ? 4 : 3;
    return true;
}

// Walks the chunks, checking each one's length and checksum; nullopt for a kind left to the general
// reader.
std::optional<Chunks> ReadChunks(std::span<const uint8_t> bytes, const std::string& name) {
    Chunks chunks;
    size_t at = SIGNATURE.size();
    bool first = true;
    while (true) {
        // A chunk takes 12 bytes besides its data: length, type and checksum, four each. The
        // subtraction cannot wrap, because the length check below keeps `at` within the file.
        if (bytes.size() - at < 12) {
            if (chunks.data.empty()) {
                Broken(name, "the PNG ends before its pixel data");
            }
            return chunks;  // no end chunk: what came is complete enough
        }
        const uint32_t length = BigEndian(&bytes[at]);
        // Subtracting on the right avoids an overflow that adding to a huge length could cause. In
        // a 100 byte file, a chunk at byte 8 may hold at most 80 bytes.
        if (length > bytes.size() - at - 12) {
            Broken(name, "a PNG chunk at byte " + std::to_string(at) + " is cut short");
        }
        // The checksum covers the type and the data but not the length, hence the span of length +
        // 4 bytes from the type on.
        const std::span<const uint8_t> typed = bytes.subspan(at + 4, size_t(length) + 4);
        const std::span<const uint8_t> data = typed.subspan(4);
        if (libdeflate_crc32(0, typed.data(), typed.size()) != BigEndian(&bytes[at + 8 + length])) {
            Broken(name, "a PNG chunk at byte " + std::to_string(at) + " fails its checksum");
        }
        const auto is = [&typed](const char* type) { return std::memcmp(typed.data(), type, 4) == 0; };
        if (first) {
            if (!is("IHDR")) {
                Broken(name, "the PNG does not start with its header");
            }
            if (!ReadHeader(data, chunks.header, name)) {
                return std::nullopt;
            }
            first = false;
        } else if (is("IDAT")) {
            chunks.data.push_back(data);
        } else if (is("tRNS")) {
            // Transparency given by a tRNS chunk is not handled by the RGB and RGBA loops here.
            return std::nullopt;
        } else if (is("IEND")) {
            if (chunks.data.empty()) {
                Broken(name, "the PNG has no pixel data");
            }
            return chunks;
        }
        // Kinds not matched above are skipped once their checksum has passed. After the 13 byte
        // header chunk, `at` moves from 8 to 33.
        at += size_t(length) + 12;
    }
}

struct DecompressorDeleter {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

// One per thread: a decompressor is not to be shared.
libdeflate_decompressor& Decompressor() {
    // Allocated on the thread's first picture and freed when the thread ends.
    thread_local std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> decompressor(
        libdeflate_alloc_decompressor());
    if (!decompressor) {
        throw std::bad_alloc();
    }
    return *decompressor;
}

// The inflated rows, kept from one picture to the next on the thread: a fresh buffer of a few megabytes
// costs more in page faults than the inflate itself. One larger than a full-screen picture is not kept.
struct RowBuffer {
    std::unique_ptr<uint8_t[]> own;  // set for a picture too large to keep a buffer for
    uint8_t* data = nullptr;
};

// The bytes are uninitialised. A kept buffer belongs to the thread, so the next call may overwrite
// or free what an earlier result points to: finish with one picture before asking for another.
RowBuffer Rows(size_t size) {
    // 8 MB holds a 1920 x 1080 RGBA picture, which needs 1080 * (7680 + 1) = 8,295,480 bytes.
    constexpr size_t MOST_KEPT = size_t(8) << 20;
    thread_local std::unique_ptr<uint8_t[]> kept;
    thread_local size_t keptSize = 0;
    if (size > MOST_KEPT) {
        RowBuffer rows{std::make_unique_for_overwrite<uint8_t[]>(size)};
        rows.data = rows.own.get();
        return rows;
    }
    // The buffer only grows; a smaller picture uses its front part, and old contents need no
    // copying.
    if (size > keptSize) {
        kept = std::make_unique_for_overwrite<uint8_t[]>(size);
        keptSize = size;
    }
    return RowBuffer{nullptr, kept.get()};
}

// Picks whichever of left (a), above (b) and upper left (c) is nearest to a + b - c. For 50, 60,
// 50 the estimate is 60, so b wins. Ties go to a, then b; another order would decode different
// pixels.
uint8_t Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return uint8_t(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// Undoes the row's filter in place; `prior` is the row above, already unfiltered (zeros above the top).
template <int BPP>
bool Unfilter(uint8_t filter, uint8_t* row, const uint8_t* prior, size_t size) {
    switch (filter) {
        case 0:
            return true;
        case 1:
            // Must run from left to right, because each byte adds the already restored byte one
            // pixel before it. The first pixel has no left neighbour and stays as it is. Sums wrap
            // at 256, so 200 + 100 gives 44.
            for (size_t i = BPP; i < size; ++i) {
                row[i] = uint8_t(row[i] + row[i - BPP]);
            }
            return true;
        case 2:
            for (size_t i = 0; i < size; ++i) {
                row[i] = uint8_t(row[i] + prior[i]);
            }
            return true;
        case 3:
            // The first pixel's missing left neighbour counts as zero, leaving half of the byte
            // above.
            for (size_t i = 0; i < BPP; ++i) {
                row[i] = uint8_t(row[i] + (prior[i] >> 1));
            }
            for (size_t i = BPP; i < size; ++i) {
                // The sum is formed as int, so it does not wrap before halving: 200 and 100
                // average to 150.
                row[i] = uint8_t(row[i] + ((row[i - BPP] + prior[i]) >> 1));
            }
            return true;
        case 4:
            for (size_t i = 0; i < BPP; ++i) {
                row[i] = uint8_t(row[i] + prior[i]);  // the predictor of the first pixel is the one above
            }
            for (size_t i = BPP; i < size; ++i) {
                row[i] = uint8_t(row[i] + Paeth(row[i - BPP], prior[i], prior[i - BPP]));
            }
            return true;
        default:
            return false;
    }
}

// One unfiltered row into ARGB8888; returns the AND of its alpha values.
template <int BPP>
uint32_t ToArgb(const uint8_t* row, uint32_t* out, uint32_t width) {
    uint32_t alpha = 0xFF;
    for (uint32_t x = 0; x < width; ++x, row += BPP) {
        const uint32_t a = BPP == 4 ? row[3] : 0xFF;
        // The AND stays 0xFF only while every alpha is 0xFF; a single 0x80 lowers it for good.
        alpha &= a;
        out[x] = a << 24 | uint32_t(row[0]) << 16 | uint32_t(row[1]) << 8 | row[2];
    }
    return alpha;
}

template <int BPP>
bool Convert(uint8_t* raw, const Header& header, SDL_Surface& surface) {
    const size_t stride = size_t(header.width) * BPP;
    // The top row has nothing above it, and filters that look up then read zeros without needing a
    // special case.
    const std::vector<uint8_t> zeros(stride, 0);
    const uint8_t* prior = zeros.data();
    uint32_t alpha = 0xFF;
    for (uint32_t y = 0; y < header.height; ++y) {
        // Each row is preceded by one filter byte, so a 10 pixel wide RGBA row takes 41 bytes.
        uint8_t* row = raw + size_t(y) * (stride + 1);
        if (!Unfilter<BPP>(row[0], row + 1, prior, stride)) {
            throw std::invalid_argument("row " + std::to_string(y) + " has the unknown filter " +
                                        std::to_string(row[0]));
        }
        // The surface's pitch may exceed the row's own bytes, so rows are located by pitch.
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface.pixels) +
                                                size_t(y) * size_t(surface.pitch));
        alpha &= ToArgb<BPP>(row + 1, out, header.width);
        // Rows are unfiltered in place, so this row is already restored when the next one refers
        // to it.
        prior = row + 1;
    }
    return alpha == 0xFF;
}

}  // namespace

std::optional<PngPicture> ReadPng(std::span<const uint8_t> bytes, const std::string& name) {
    if (bytes.size() < SIGNATURE.size() || !std::equal(SIGNATURE.begin(), SIGNATURE.end(), bytes.begin())) {
        return std::nullopt;
    }
    const std::optional<Chunks> chunks = ReadChunks(bytes, name);
    if (!chunks) {
        return std::nullopt;
    }
    const Header& header = chunks->header;
    std::vector<uint8_t> joined;
    // A single part is inflated straight from the file's bytes; ReadChunks returns only with at
    // least one part, so front() is valid.
    std::span<const uint8_t> compressed = chunks->data.front();
    // The parts form one continuous zlib stream cut at arbitrary places, so they must be joined
    // before inflating.
    if (chunks->data.size() > 1) {
        for (const std::span<const uint8_t> part : chunks->data) {
            joined.insert(joined.end(), part.begin(), part.end());
        }
        compressed = joined;
    }
    // The exact inflated size, filter bytes included: 10 x 4 pixels in RGB need 4 * (30 + 1) = 124
    // bytes.
    const size_t size = size_t(header.height) * (size_t(header.width) * size_t(header.channels) + 1);
    const RowBuffer rows = Rows(size);
    uint8_t* const raw = rows.data;
    size_t written = 0;
    const libdeflate_result result = libdeflate_zlib_decompress(&Decompressor(), compressed.data(),
                                                                compressed.size(), raw, size, &written);
    if (result == LIBDEFLATE_INSUFFICIENT_SPACE) {
        Broken(name, "the pixel data is larger than the picture");
    }
    if (result != LIBDEFLATE_SUCCESS) {
        Broken(name, "the pixel data does not inflate");
    }
    // Since `written` is passed, libdeflate counts a stream that stops short as a success; without
    // this test Convert would read bytes that were never filled.
    if (written != size) {
        Broken(name, "the pixel data ends " + std::to_string(size - written) + " bytes early");
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, int(header.width), int(header.height), 32,
                                                          SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Broken(name, std::string("cannot create the picture: ") + SDL_GetError());
    }
    try {
        const bool opaque =
            header.channels == 4 ? Convert<4>(raw, header, *surface) : Convert<3>(raw, header, *surface);
        return PngPicture{surface, opaque};
    } catch (const std::invalid_argument& error) {
        // An unknown filter surfaces only during conversion, after the surface exists, so it is
        // freed before the error is thrown again with the picture's name.
        SDL_FreeSurface(surface);
        Broken(name, error.what());
    }
}

}  // namespace Quenbrook::Platform
