// The chapter grid's pages, dots and the one locked chapter that stays tappable.
#include <gtest/gtest.h>

#include "screens/menu/chapterselect/ChapterPages.h"

namespace {

TEST(ChapterPagesTest, NineChaptersAPageAndAnEmptyPageAfterAMultipleOfNine) {
    struct Case {
        int chapters;
        int pages;
        int onLastPage;
    };
    const Case cases[] = {{0, 1, 0},  {1, 1, 1},  {8, 1, 8},  {9, 2, 0},  {10, 2, 1},
                          {17, 2, 8}, {18, 3, 0}, {19, 3, 1}, {27, 4, 0}, {40, 5, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chapters);
        ASSERT_EQ(ChapterPages::PageCount(c.chapters), c.pages);
        const int last = c.pages - 1;
        EXPECT_EQ(ChapterPages::End(last, c.chapters) - ChapterPages::First(last), c.onLastPage);
        int covered = 0;
        for (int page = 0; page < c.pages; ++page) {
            EXPECT_EQ(ChapterPages::First(page), covered);  // pages follow each other without gaps
            covered = ChapterPages::End(page, c.chapters);
        }
        EXPECT_EQ(covered, c.chapters);
    }
}

TEST(ChapterPagesTest, DotsSitInARowBelowTheGrid) {
    const std::pair<int, float> rows[] = {{1, 0}, {2, 15}, {3, 0}, {4, 45}, {5, 60}};
    for (const auto& [pages, x] : rows) {
        EXPECT_EQ(ChapterPages::PagerX(pages), x) << pages;
    }
    EXPECT_EQ(ChapterPages::DotPosition(1), (Quenbrook::Platform::Vector2{-33, -190}));
    EXPECT_EQ(ChapterPages::DotPosition(3), (Quenbrook::Platform::Vector2{33, -190}));
}

TEST(ChapterPagesTest, OnlyTheLastChapterOfAThirdOrLaterLastPageStaysTappable) {
    struct Case {
        int position;
        int chapters;
        bool tappable;
    };
    const Case cases[] = {
        {18, 19, true},   // alone on the third page
        {17, 19, false},  // last of the second page, but not of the list
        {26, 27, false},  // 27 chapters: the last page (the fourth) is empty
        {35, 36, false},  // the same with a fifth, empty page
        {36, 37, true},   // a fifth page
        {9, 10, false},   // the second page
        {0, 1, false},    // the first page
        {20, 22, false},  // on the last page, but not its last chapter
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChapterPages::LockedStaysTappable(c.position, c.chapters), c.tappable)
            << c.position << " of " << c.chapters;
    }
}

}  // namespace
