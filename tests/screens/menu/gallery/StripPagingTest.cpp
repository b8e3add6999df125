// Page steps of a strip: a page back or on, never past either end, from the offset taken to a whole number.
#include <optional>

#include <gtest/gtest.h>

#include "screens/menu/gallery/StripPaging.h"

namespace Quenbrook::Testing {
namespace {

TEST(StripPagingTest, StepsStopAtBothEnds) {
    struct Case {
        float x;
        float total;  // of all pages, 960 each
        SlideDirection direction;
        std::optional<float> target;
    };
    const Case cases[] = {
        {0, 1920, SlideDirection::Left, -960},
        {-960, 1920, SlideDirection::Left, std::nullopt},  // the last of two pages
        {-960, 2880, SlideDirection::Left, -1920},
        {0, 960, SlideDirection::Left, std::nullopt},  // a single page
        {0, 0, SlideDirection::Left, std::nullopt},    // no page at all
        {0, 1920, SlideDirection::Right, std::nullopt},
        {-960, 1920, SlideDirection::Right, 0},
        {-1920, 2880, SlideDirection::Right, -960},
        // A strip stopped between pages steps from its whole-number offset, halves to even.
        {-959.5f, 1920, SlideDirection::Right, 0},
        {-960.5f, 1920, SlideDirection::Left, std::nullopt},
        {-0.5f, 1920, SlideDirection::Right, std::nullopt},
        {-1.5f, 1920, SlideDirection::Right, std::nullopt},
        {-1.5f, 1920, SlideDirection::Left, -962},
        {0, 1920, SlideDirection::Upper, std::nullopt},
        {0, 1920, SlideDirection::Down, std::nullopt},
        {0, 1920, SlideDirection::NONE, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StripPaging::Target(c.x, 960, c.total, c.direction), c.target)
            << "x=" << c.x << " total=" << c.total << " direction=" << int(c.direction);
    }
}

TEST(StripPagingTest, ThePageShownIsTheWholeNumberOfStepsFromTheStart) {
    EXPECT_EQ(StripPaging::Page(0, 960), 0);
    EXPECT_EQ(StripPaging::Page(-959.6f, 960), 1);
    EXPECT_EQ(StripPaging::Page(-1919.4f, 960), 1);
    EXPECT_EQ(StripPaging::Page(-2880, 960), 3);
    EXPECT_EQ(StripPaging::Page(-500, 0), 0);
}

}  // namespace
}  // namespace Quenbrook::Testing
