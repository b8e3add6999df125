// Pages, dots and the tappable locked chapter of the chapter grid.
#include "screens/menu/chapterselect/ChapterPages.h"

#include <algorithm>

// Integer arithmetic maps list positions to pages and places the dots.
int ChapterPages::PageCount(int chapters) {
    return std::max(0, chapters) / PAGE_SIZE + 1;
}

int ChapterPages::First(int page) {
    return page * PAGE_SIZE;
}

int ChapterPages::End(int page, int chapters) {
    // With 14 chapters, page 1 gives [9, 14); page 2 ends at 18, where it starts, so its range is
    // empty and never runs backwards.
    return std::clamp(First(page) + PAGE_SIZE, 0, std::max(First(page), chapters));
}

float ChapterPages::PagerX(int pages) {
    return pages == 3 ? 0.0f : 15.0f * float(pages) - 15.0f;
}

Quenbrook::Platform::Vector2 ChapterPages::DotPosition(int i) {
    return {-33.0f + 33.0f * float(i - 1), -190.0f};
}

bool ChapterPages::LockedStaysTappable(int position, int chapters) {
    const int lastPage = PageCount(chapters) - 1;
    // With 20 chapters only position 19 passes; with 18 the last page is empty, so none does.
    return position == chapters - 1 && position / PAGE_SIZE == lastPage && lastPage >= 2;
}
