// Layout comparison: lines, glyphs and the overall size must be equal to the last bit.
#include "support/LayoutCompare.h"

#include <gtest/gtest.h>

namespace Quenbrook::Testing {

namespace {

// Compares two text layouts with plain equality and no tolerance, so even a rounding difference
// counts. ExpectSameLayout goes through lines, then glyphs, then the total size, and stops at the
// first line or glyph that differs.
bool SameGlyph(const Platform::PlacedGlyph& a, const Platform::PlacedGlyph& b) {
    return a.ch == b.ch && a.index == b.index && a.x == b.x && a.y == b.y && a.advance == b.advance;
}

bool SameLine(const Platform::LaidOutLine& a, const Platform::LaidOutLine& b) {
    return a.startIndex == b.startIndex && a.width == b.width && a.y == b.y;
}

}  // namespace

void ExpectSameLayout(const Platform::TextLayoutResult& actual, const Platform::TextLayoutResult& expected,
                      const std::string& where) {
    // The loop indexes `actual` by the expected count, so unequal counts must end the function
    // first.
    ASSERT_EQ(actual.lines.size(), expected.lines.size()) << where;
    for (size_t k = 0; k < expected.lines.size(); ++k) {
        // The message shows only start indices; if these are equal, the difference lies in width
        // or y.
        ASSERT_TRUE(SameLine(actual.lines[k], expected.lines[k]))
            << where << ": line " << k << " starts at " << actual.lines[k].startIndex << ", expected "
            << expected.lines[k].startIndex;
    }
    ASSERT_EQ(actual.glyphs.size(), expected.glyphs.size()) << where;
    for (size_t g = 0; g < expected.glyphs.size(); ++g) {
        ASSERT_TRUE(SameGlyph(actual.glyphs[g], expected.glyphs[g])) << where << ": glyph " << g;
    }
    // Non-fatal, so a wrong width does not hide a wrong height.
    EXPECT_EQ(actual.width, expected.width) << where;
    EXPECT_EQ(actual.height, expected.height) << where;
}

}  // namespace Quenbrook::Testing
