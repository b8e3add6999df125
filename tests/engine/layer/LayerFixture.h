// Layer tests: a drawing surface, the picture loaders' naming rules, and small encrypted archives of
// backgrounds, characters with a template and parts, a cut-in, a still and the character tables.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "assets/AssetTestFixture.h"

namespace Quenbrook::NovelEngine {}

namespace Quenbrook::Platform {
class GameObject;
class Image;
}  // namespace Quenbrook::Platform

namespace Quenbrook::Testing {

namespace NE = Quenbrook::NovelEngine;

// The message of the error of kind E that `call` raises, or "no error".
template <class E, class F>
std::string ErrorOf(F&& call) {
    try {
        call();
    } catch (const E& error) {
        return error.what();
    }
    return "no error";
}

class LayerTest : public AssetTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A PNG of one colour.
    std::vector<uint8_t> Png(int width, int height, uint32_t argb = 0xFF808080u);
    // Writes an encrypted archive; `entries` maps entry names ("b01.png") to their bytes.
    void Archive(const std::string& name, const std::map<std::string, std::vector<uint8_t>>& entries);
    // Rewrites the archive "data" with these tables (asset name -> text) on top of the fixture's own.
    void Tables(const std::map<std::string, std::string>& tables);

    // The image control of a layer's object named `child` (the object itself for "").
    static Platform::Image* ImageOf(Platform::GameObject* object, const std::string& child = "");

    Platform::GameObject* canvas = nullptr;
    std::map<std::string, std::string> tables;
};

}  // namespace Quenbrook::Testing
