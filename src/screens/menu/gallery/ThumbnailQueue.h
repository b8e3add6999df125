// The thumbnails of the gallery's pages waiting for their pictures. Decoding a still takes about as long as
// a frame, so the grid is shown at once and its pictures follow one per frame, nearest the page shown first.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/object/Ref.h"
#include "platform/ui/Image.h"

class ThumbnailQueue {
  public:
    // The colour of a thumbnail until its picture arrives, and of one whose picture cannot be loaded.
    static constexpr Quenbrook::Platform::Color WAITING{0.16f, 0.13f, 0.22f, 1};

    // The size the pictures are reduced to, in pixels.
    void SetPictureSize(int width, int height);
    // Queues the still `id` for `image` on page `page` (from 0); the image shows WAITING until then.
    void Add(Quenbrook::Platform::Image& image, int page, std::string id);
    // Forgets every waiting thumbnail.
    void Clear();
    // Loads one waiting thumbnail: of page `shownPage` if any waits there, else of the nearest page (the
    // next page before the previous one). A picture that cannot be loaded is logged with the gallery's tag
    // and its thumbnail keeps WAITING. Returns false when nothing was waiting.
    bool LoadNext(int shownPage);
    size_t Waiting() const { return waiting_; }

  private:
    struct Entry {
        Quenbrook::Platform::Ref<Quenbrook::Platform::Image> image;
        std::string id;
    };
    // Entries per page, in grid order; each page's list is consumed from the front.
    std::vector<std::vector<Entry>> pages_;
    std::vector<size_t> next_;  // per page: the first entry not yet loaded
    size_t waiting_ = 0;
    int width_ = 1;
    int height_ = 1;
};
