// Reduced copies of pictures: each pixel the average of the block it covers, weighted by alpha.
#include <cstdint>
#include <memory>
#include <stdexcept>

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/render/Texture.h"

namespace Quenbrook::Platform {
namespace {

void Put(Texture& texture, int x, int y, uint32_t argb) {
    SDL_Surface* surface = texture.Surface();
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
    row[x] = argb;
}

uint32_t Get(const Texture& texture, int x, int y) {
    const SDL_Surface* surface = texture.Surface();
    const auto* row =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
    return row[x];
}

TEST(TextureDownscaleTest, EachPixelIsTheAverageOfItsBlock) {
    const std::shared_ptr<Texture> source = Texture::Solid(4, 2, 0xFF000000u, "source");
    // Left block: two white and two black pixels; right block: red and blue.
    Put(*source, 0, 0, 0xFFFFFFFFu);
    Put(*source, 1, 1, 0xFFFFFFFFu);
    Put(*source, 2, 0, 0xFFFF0000u);
    Put(*source, 3, 0, 0xFFFF0000u);
    Put(*source, 2, 1, 0xFF0000FFu);
    Put(*source, 3, 1, 0xFF0000FFu);
    const std::shared_ptr<Texture> reduced = Texture::Downscaled(*source, 2, 1, "reduced");
    ASSERT_EQ(reduced->Width(), 2);
    ASSERT_EQ(reduced->Height(), 1);
    EXPECT_EQ(reduced->Name(), "reduced");
    EXPECT_EQ(Get(*reduced, 0, 0), 0xFF808080u);
    EXPECT_EQ(Get(*reduced, 1, 0), 0xFF800080u);
    EXPECT_TRUE(reduced->IsOpaque());
}

TEST(TextureDownscaleTest, TransparentPixelsDoNotDarkenTheColour) {
    const std::shared_ptr<Texture> source = Texture::Solid(2, 1, 0x00000000u, "edge");
    Put(*source, 0, 0, 0xFFFF8000u);
    const std::shared_ptr<Texture> reduced = Texture::Downscaled(*source, 1, 1, "edge small");
    EXPECT_EQ(Get(*reduced, 0, 0), 0x80FF8000u);  // half covered, the colour unchanged
    EXPECT_FALSE(reduced->IsOpaque());
}

TEST(TextureDownscaleTest, UnevenReductionsCoverEverySourcePixelOnce) {
    // 7 columns into 3: blocks of 2, 2 and 3 columns; the last column alone is white.
    const std::shared_ptr<Texture> source = Texture::Solid(7, 1, 0xFF000000u, "uneven");
    Put(*source, 6, 0, 0xFFFFFFFFu);
    const std::shared_ptr<Texture> reduced = Texture::Downscaled(*source, 3, 1, "uneven small");
    EXPECT_EQ(Get(*reduced, 0, 0), 0xFF000000u);
    EXPECT_EQ(Get(*reduced, 1, 0), 0xFF000000u);
    EXPECT_EQ(Get(*reduced, 2, 0), 0xFF555555u);
    // The same size is a copy.
    EXPECT_EQ(Get(*Texture::Downscaled(*source, 7, 1, "copy"), 6, 0), 0xFFFFFFFFu);
}

TEST(TextureDownscaleTest, SizesOutsideTheSourceAreRefused) {
    const std::shared_ptr<Texture> source = Texture::Solid(4, 4, 0xFF000000u, "still");
    for (const auto& [width, height] :
         {std::pair{0, 2}, std::pair{2, 0}, std::pair{5, 2}, std::pair{2, -1}}) {
        EXPECT_THROW(Texture::Downscaled(*source, width, height, "bad"), std::invalid_argument)
            << width << " x " << height;
    }
}

}  // namespace
}  // namespace Quenbrook::Platform
