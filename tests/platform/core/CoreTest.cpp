// Events, UTF-16 counting and geometry helpers.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Utf16.h"

namespace Quenbrook::Platform {
namespace {

// Exercises three independent helpers: Event, the UTF-16 conversions and Rect::Intersect. The
// event tests change the subscriber list from inside a handler, which Invoke has to survive. The
// text tests count in UTF-16 units while strings are held as UTF-8.
struct Args {
    int value;
};

TEST(EventTest, HandlersGetSenderAndDataAndMayUnsubscribeWhileRaised) {
    Event<Args> event;
    std::vector<int> calls;
    int sender = 0;
    int second = 0;
    event.Subscribe([&](void* s, const Args& a) {
        EXPECT_EQ(s, &sender);
        calls.push_back(a.value);
        // Captured by reference, because the id is assigned after this handler is made. The second
        // handler is removed before its turn, so -1 is not recorded. The next Invoke removes the
        // same id again, which must do no harm.
        event.Unsubscribe(second);
    });
    second = event.Subscribe([&](void*, const Args&) { calls.push_back(-1); });
    event.Invoke(&sender, {7});
    event.Invoke(&sender, {8});
    EXPECT_EQ(calls, (std::vector<int>{7, 8}));
}

TEST(EventTest, AHandlerSubscribedWhileRaisedWaitsForTheNextInvoke) {
    Event<> event;
    int late = 0;
    event.Subscribe([&](void*, const EventArgs&) {
        if (late == 0) {
            event.Subscribe([&](void*, const EventArgs&) { ++late; });
            // Also stops a second subscription. If the new handler ran within the same Invoke, the
            // value would be 101 already.
            late = 100;
        }
    });
    event.Invoke(nullptr);
    EXPECT_EQ(late, 100);
    event.Invoke(nullptr);
    EXPECT_EQ(late, 101);
    event.Clear();
    EXPECT_TRUE(event.Empty());
}

TEST(Utf16Test, CountsAndSlicesInUtf16Units) {
    struct Case {
        std::string text;
        size_t units;
    };
    // "𠮷" lies outside the basic plane and takes a surrogate pair, so "𠮷野家" counts 2 + 1 + 1 = 4.
    const Case cases[] = {
        {"", 0}, {"abc", 3}, {"ñ¿", 2}, {"こんにちは", 5}, {"𠮷野家", 4}, {"a\nb", 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf16Length(c.text), c.units) << c.text;
        EXPECT_EQ(ToUtf8(ToUtf16(c.text)), c.text);
    }
    EXPECT_EQ(Utf16Substring("𠮷野家", 2, 1), "野");
    EXPECT_EQ(Utf16Substring("abc", 1), "bc");
    EXPECT_EQ(Utf16Substring("abc", 5), "");
}

TEST(Utf16Test, MalformedInputBecomesReplacementCharacters) {
    // The literal is split because "\xffb" would be read as one longer hex escape.
    EXPECT_EQ(ToUtf16("a\xff"
                      "b"),
              (std::u16string{u'a', 0xFFFD, u'b'}));
    EXPECT_EQ(ToUtf16("\xe3\x81"), (std::u16string{0xFFFD, 0xFFFD}));  // truncated sequence
    EXPECT_EQ(ToUtf8(std::u16string{0xD800}), "\xef\xbf\xbd");
}

TEST(RectTest, IntersectGivesTheOverlapOrAnEmptyRectWhereTheyDoNotMeet) {
    using Platform::Rect;
    struct Case {
        Rect a, b, expected;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 2, 10, 4}, {5, 2, 5, 4}},     // partial overlap
        {{0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}},      // one inside the other
        {{0, 0, 10, 10}, {20, 30, 5, 5}, {20, 30, 0, 0}},  // apart: no area, never a negative size
        {{0, 0, 10, 10}, {10, 0, 5, 5}, {10, 0, 0, 5}},    // touching edges
    };
    // Both orders are checked, since the overlap must not depend on which rectangle is asked.
    // Touching edges keep the shared height of 5 with width 0.
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.Intersect(c.b), c.expected);
        EXPECT_EQ(c.b.Intersect(c.a), c.expected);
    }
}

}  // namespace
}  // namespace Quenbrook::Platform
