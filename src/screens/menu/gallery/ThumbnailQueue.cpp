// Loading the gallery's thumbnails a few at a time.
#include "screens/menu/gallery/ThumbnailQueue.h"

#include <algorithm>
#include <exception>

#include "app/DebugUtil.h"
#include "screens/menu/gallery/StillPictures.h"

// Keeps thumbnails waiting by page and fills in one picture per LoadNext call. Add appends to a
// page's list and LoadNext moves that page's index in next_ forward, leaving the entries in place
// until Clear. waiting_ counts what remains and must change with both. SetPictureSize affects only
// pictures loaded after it.
void ThumbnailQueue::SetPictureSize(int width, int height) {
    width_ = width;
    height_ = height;
}

void ThumbnailQueue::Add(Quenbrook::Platform::Image& image, int page, std::string id) {
    if (page < 0) {
        return;
    }
    // pages_ and next_ grow together because LoadNext indexes both by page.
    if (size_t(page) >= pages_.size()) {
        pages_.resize(size_t(page) + 1);
        next_.resize(size_t(page) + 1, 0);
    }
    image.color = WAITING;
    pages_[size_t(page)].push_back({&image, std::move(id)});
    ++waiting_;
}

void ThumbnailQueue::Clear() {
    pages_.clear();
    next_.clear();
    waiting_ = 0;
}

bool ThumbnailQueue::LoadNext(int shownPage) {
    if (waiting_ == 0) {
        return false;
    }
    const int pageCount = int(pages_.size());
    // Something is waiting, so there is at least one page and the clamp's range is valid.
    const int from = std::clamp(shownPage, 0, pageCount - 1);
    // The page shown, then one after, one before, two after, ...
    for (int distance = 0; distance < 2 * pageCount; ++distance) {
        // From page 2 of 5 the order is 2, 3, 1, 4, 0; steps outside the range are skipped.
        const int page = from + (distance % 2 == 1 ? (distance + 1) / 2 : -(distance / 2));
        if (page < 0 || page >= pageCount || next_[size_t(page)] >= pages_[size_t(page)].size()) {
            continue;
        }
        // Advancing the index before loading means a failed picture isn't tried again.
        const Entry entry = pages_[size_t(page)][next_[size_t(page)]++];
        --waiting_;
        Quenbrook::Platform::Image* image = entry.image.Get();
        if (!image) {
            return true;  // its page went meanwhile
        }
        try {
            image->sprite = StillPictures::LoadReduced(entry.id, width_, height_);
            image->color = Quenbrook::Platform::Color::White();
        } catch (const std::exception& error) {
            DebugUtil::Log(std::string("thumbnail not loaded: ") + error.what(), "GalleryView");
        }
        return true;
    }
    return false;
}
