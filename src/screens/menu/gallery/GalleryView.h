// The gallery's view: the character tabs, a strip of pages of thumbnails that slides a page at a time
// under the arrows and swipes, and a row of page dots.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/ViewBase.h"
#include "app/input/SlideTouch.h"
#include "platform/core/Math.h"
#include "platform/object/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/scene/TemplateData.h"
#include "platform/ui/Image.h"
#include "screens/menu/gallery/ThumbnailQueue.h"

class GalleryView : public Quenbrook::ViewBase {
  public:
    static constexpr const char* BUNDLE = "ui/gallery";
    static constexpr const char* COMMON_BUNDLE = "ui/common";
    static constexpr double MOVE_SECONDS = 0.8;

    float panelStartPos = 75;                         // x of the first page in the strip
    Quenbrook::Platform::Vector2 cellSize{259, 158};  // one thumbnail
    Quenbrook::Platform::Vector2 spacing{20, 30};     // between thumbnails
    float panelWidth = 960;                           // one page; a page move is this far
    float panelHeight = 350;
    int maxRow = 2;
    int maxColumn = 3;  // six thumbnails a page
    int tweenId = -1;   // the strip's move, -1 when it rests
    std::vector<std::string> btnNames{"Button01", "Button02", "Button03", "Button04", "Button05"};
    std::vector<std::shared_ptr<Quenbrook::Platform::Sprite>> onImages;   // tab n's picture when chosen
    std::vector<std::shared_ptr<Quenbrook::Platform::Sprite>> offImages;  // and otherwise ("_press")
    Quenbrook::Platform::TemplateData tumbnailBtn;                        // "ThumbnailButton"
    std::shared_ptr<Quenbrook::Platform::Sprite> pagerOn;
    std::shared_ptr<Quenbrook::Platform::Sprite> pagerOff;
    std::vector<Quenbrook::Platform::Ref<Quenbrook::Platform::Image>> pagerList;
    Quenbrook::Platform::Ref<Quenbrook::Platform::GameObject> FixObject;  // the strip "FixPanel"
    Quenbrook::Platform::Ref<Quenbrook::Platform::GameObject> pageObj;    // the dots "PagerInfo"
    float totalWidth = 0;                                                 // of all pages
    float startPosx = 0;                                                  // the strip's x when built
    int targetCharId = 0;                                                 // the character shown

    // The tabs (not localized), the back button and the title picture (both localized).
    GalleryView();

    // Subscribes to swipes, loads the tab, thumbnail and dot pictures, builds the pages of
    // GalleryModel::charId (the first character when it is none of the tabs) and shows
    // GalleryModel::pageId.
    void Start() override;
    // While the strip rests, one waiting thumbnail gets its picture.
    void Update() override;

    // Shows character `charId`'s stills, with the tab named `target` chosen: the pages, their dots.
    // A gallery list that cannot be read raises its error before anything changes.
    void ChangePanel(const std::string& target, int charId);
    // Right: the previous page (none before the first); Left: the next (none after the last); other
    // directions and requests while the strip moves are ignored.
    void moveObject(Quenbrook::SlideDirection direction);
    // Shows page `page` (from 0) at once; a page the character does not have is ignored.
    void pageMove(int page);
    // After a move: the dot of the page shown, GalleryModel::pageId, the strip at rest.
    void moveComplete();
    // Opens the still viewer on `thumbName` (a still's first variant).
    void OnThumbnailClick(const std::string& thumbName);

    // The page the strip shows (from 0), from its position.
    int ShownPage() const;
    int PageCount() const { return int(pagerList.size()); }
    const ThumbnailQueue& Thumbnails() const { return thumbnails_; }

  private:
    void LoadPictures();
    void BuildThumbnail(const std::string& id, bool unlocked, const std::string& count, int page,
                        Quenbrook::Platform::GameObject& parent);
    void BuildPager(int pages, Quenbrook::Platform::GameObject& canvas);
    Quenbrook::Platform::GameObject& Required(const std::string& name) const;

    ThumbnailQueue thumbnails_;
};
