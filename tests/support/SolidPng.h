// PNG bytes of a picture of one colour, for test archives; each size and colour is encoded once.
#pragma once

#include <cstdint>
#include <vector>

namespace Quenbrook::Testing {

// `argb` is 0xAARRGGBB. An empty result (with a test failure added) when the picture cannot be encoded.
std::vector<uint8_t> SolidPng(int width, int height, uint32_t argb);

}  // namespace Quenbrook::Testing
