// The chapter grid's arithmetic: nine chapters a page, which chapters a page holds, where the page dots go
// and which locked chapter keeps its button tappable.
#pragma once

#include "platform/core/Math.h"

class ChapterPages {
  public:
    static constexpr int PAGE_SIZE = 9;  // 3 rows of 3

    // chapters / 9 + 1: a count that is a multiple of nine ends in an empty page; no chapters, one page.
    static int PageCount(int chapters);
    // The list positions on `page`: [First, End).
    static int First(int page);
    static int End(int page, int chapters);
    // The local x of the row of dots: 0 for three pages, else 15 x pages - 15.
    static float PagerX(int pages);
    // Dot `i` (from 1) inside the row: (-33 + 33 (i - 1), -190).
    static Quenbrook::Platform::Vector2 DotPosition(int i);
    // A locked chapter stays tappable, so that it can say why, only when it is the last chapter of the last
    // page and that page is the third or later.
    static bool LockedStaysTappable(int position, int chapters);
};
