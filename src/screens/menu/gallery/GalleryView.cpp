// Building the gallery's pages and moving between them.
#include "screens/menu/gallery/GalleryView.h"

#include <cmath>

#include "app/DebugUtil.h"
#include "app/SceneManager.h"
#include "app/input/InputManager.h"
#include "assets/AssetBundleManager.h"
#include "platform/archive/ArchiveAssets.h"
#include "platform/archive/SpriteFromAsset.h"
#include "platform/core/Errors.h"
#include "platform/core/Tween.h"
#include "platform/object/GameObject.h"
#include "platform/object/ObjectTweens.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"
#include "screens/menu/gallery/GalleryModel.h"
#include "screens/menu/gallery/GalleryThumbnailModel.h"
#include "screens/menu/gallery/StripPaging.h"

namespace {

using Quenbrook::Platform::GameObject;
using Quenbrook::Platform::Image;
using Quenbrook::Platform::Ref;
using Quenbrook::Platform::Vector2;

// Shows a character's stills in pages of six on a sliding strip, with a row of dots for the pages.
// Start calls LoadPictures first, because ChangePanel needs its tab sprites and thumbnail
// template, and then pageMove to restore the page kept in GalleryModel. Slides and jumps both
// finish in moveComplete, which reads the page from the strip's position and updates the dots and
// GalleryModel::pageId. Building only registers the thumbnail pictures; Update has them loaded
// while the strip rests. A tap on a thumbnail hands its still to GalleryThumbnailModel and loads
// the viewer.
constexpr int PAGE_SIZE = 6;
constexpr Vector2 THUMB_SIZE{246, 146};
constexpr Vector2 THUMB_OFFSET{-4.5f, 4.2f};  // the template's frame is heavier at the right and bottom
constexpr float PAGER_Y = -192;
constexpr float PAGER_DOT = 22;
constexpr float PAGER_SPACING = 10;
constexpr const char* STRIP = "FixPanel";
constexpr const char* PAGER = "PagerInfo";
constexpr const char* CANVAS = "MainCanvas";

std::shared_ptr<Quenbrook::Platform::Sprite> LoadSprite(const std::string& bundle, const std::string& asset) {
    using Quenbrook::AssetBundleManager;
    return Quenbrook::Platform::SpriteFromAsset(
        *AssetBundleManager::LoadAsset<Quenbrook::Platform::SpriteAsset>(bundle, asset));
}

// A missing child and a child without a Text raise the same error, named by thumbnail and child.
Quenbrook::Platform::Text& RequiredText(GameObject& thumbnail, const char* child) {
    GameObject* object = thumbnail.Find(child);
    Quenbrook::Platform::Text* text = object ? object->GetComponent<Quenbrook::Platform::Text>() : nullptr;
    if (!text) {
        throw Quenbrook::ScriptDataException("object not found. name = " + thumbnail.name + "/" + child);
    }
    return *text;
}

}  // namespace

GalleryView::GalleryView() {
    using Quenbrook::ViewAssetType;
    std::vector<ViewItem> items;
    for (const std::string& name : btnNames) {
        items.emplace_back(name, ViewAssetType::Button, BUNDLE, false);
    }
    items.emplace_back("BackButton", ViewAssetType::Button, COMMON_BUNDLE, true);
    items.emplace_back("TitleImage", ViewAssetType::Image, BUNDLE, true);
    SetViewItems(std::move(items));
}

void GalleryView::Start() {
    const Ref<GalleryView> self = this;
    Quenbrook::InputManager::AddSwipeEvent([self](void*, const Quenbrook::SlideEventArgs& slide) {
        if (GalleryView* view = self.Get()) {
            view->moveObject(slide.direction);
        }
    });
    LoadPictures();
    int charId = GalleryModel::charId;
    // The number becomes an index into btnNames below, so one outside the tabs is replaced by 1
    // first.
    if (charId < 1 || charId > int(btnNames.size())) {
        DebugUtil::LogWarning("no gallery tab for character " + std::to_string(charId) + "; showing 1");
        charId = 1;
    }
    ChangePanel(btnNames[size_t(charId - 1)], charId);
    // Must follow ChangePanel, which makes the strip and the totalWidth that the page is checked
    // against.
    pageMove(GalleryModel::pageId);
}

void GalleryView::LoadPictures() {
    // Emptied first so that index i in both lists keeps matching btnNames[i].
    onImages.clear();
    offImages.clear();
    for (const std::string& name : btnNames) {
        onImages.push_back(LoadSprite(BUNDLE, name));
        offImages.push_back(LoadSprite(BUNDLE, name + "_press"));
    }
    const auto thumbnail = Quenbrook::AssetBundleManager::LoadAsset<Quenbrook::Platform::TemplateAsset>(
        BUNDLE, "ThumbnailButton");
    tumbnailBtn =
        Quenbrook::Platform::TemplateData::Parse(thumbnail->json, std::string(BUNDLE) + "/ThumbnailButton");
    pagerOn = LoadSprite(COMMON_BUNDLE, "pagerOn");
    pagerOff = LoadSprite(COMMON_BUNDLE, "pagerOff");
    // Thumbnails are made at the size they are drawn, so that they stay sharp on larger screens.
    const auto* canvas = Required(CANVAS).GetComponent<Quenbrook::Platform::Canvas>();
    // Without a canvas component the scale is 1. At a scale of 1.5 the 246 by 146 thumbnail is
    // made at 369 by 219.
    const float scale = canvas ? canvas->ScaleFor(Quenbrook::Platform::RectTransform::RootSize()) : 1;
    thumbnails_.SetPictureSize(int(std::lround(THUMB_SIZE.x * scale)),
                               int(std::lround(THUMB_SIZE.y * scale)));
}

void GalleryView::Update() {
    if (tweenId != -1 && Quenbrook::Platform::Tween::IsTweening(tweenId)) {
        return;  // a decode in a moving frame would make it miss its time
    }
    // The page is read afresh at each call, so the loader is told where the player is now.
    thumbnails_.LoadNext(ShownPage());
}

void GalleryView::ChangePanel(const std::string& target, int charId) {
    // Read before anything is torn down, so an invalid gallery list throws while the old page is
    // still whole.
    const GalleryModel::galleryCharData data = GalleryModel::getCharGalleryInfo(charId);
    // targetCharId serves the thumbnail taps; the static copy outlives the scene, so coming back
    // from the viewer shows the same character.
    GalleryModel::charId = targetCharId = charId;

    for (size_t i = 0; i < btnNames.size(); ++i) {
        Image* tab = Required(btnNames[i]).GetComponent<Image>();
        if (tab && i < onImages.size()) {
            // The chosen tab wears the picture with the plain name, the others the one ending in
            // "_press".
            tab->sprite = btnNames[i] == target ? onImages[i] : offImages[i];
        }
    }

    for (GameObject* old : {FixObject.Get(), pageObj.Get()}) {
        if (old) {
            // Destroyed at once, so the old strip and pager do not stand beside new ones of the
            // same names.
            GameObject::DestroyImmediate(old);
        }
    }
    // The registered pictures belong to the thumbnails just destroyed, so they go too.
    thumbnails_.Clear();
    pagerList.clear();
    totalWidth = 0;
    // Forgets a slide of the old strip, so the new one can be moved straight away.
    tweenId = -1;

    GameObject& canvas = Required(CANVAS);
    GameObject* strip = GameObject::Create(STRIP, &canvas);
    strip->Transform().sizeDelta = {panelWidth, panelHeight};
    strip->Transform().anchoredPosition = {0, 0};  // the canvas's centre
    FixObject = strip;
    const int count = int(data.thumbList.size());
    // Rounds up: 13 stills give 2 + 1 = 3 pages, 12 give 2 and none gives 0.
    const int pages = count / PAGE_SIZE + (count % PAGE_SIZE != 0 ? 1 : 0);
    for (int page = 0; page < pages; ++page) {
        GameObject* panel = GameObject::Create("thumb" + std::to_string(page), strip);
        panel->Transform().sizeDelta = {panelWidth, panelHeight};
        // Pages stand panelWidth apart, so a strip at -panelWidth * page shows that page where the
        // first one was.
        panel->Transform().anchoredPosition = {panelStartPos + panelWidth * float(page), 0};
        auto& grid = panel->AddComponent<Quenbrook::Platform::GridLayoutGroup>();
        grid.cellSize = cellSize;
        grid.spacing = spacing;
        grid.constraint = Quenbrook::Platform::GridConstraint::FixedColumnCount;
        grid.constraintCount = maxColumn;
        totalWidth += panelWidth;
        // The last page may be short: with 13 stills, page 2 runs from 12 to min(13, 18), a single
        // thumbnail.
        for (int j = page * PAGE_SIZE; j < std::min(count, (page + 1) * PAGE_SIZE); ++j) {
            const auto& [id, unlocked] = data.thumbList[size_t(j)];
            // getCharGalleryInfo fills both tables from the same ids, so each thumbnail has its
            // counts here.
            const std::array<int, 2>& collected = data.collectList.at(id);
            BuildThumbnail(id, unlocked, std::to_string(collected[0]) + " / " + std::to_string(collected[1]),
                           page, *panel);
        }
    }
    startPosx = strip->Transform().anchoredPosition.x;
    for (const char* arrow : {"LeftAnnounce", "RightAnnounce"}) {
        Required(arrow).SetAsLastSibling();
    }
    BuildPager(pages, canvas);
}

void GalleryView::BuildThumbnail(const std::string& id, bool unlocked, const std::string& count, int page,
                                 GameObject& parent) {
    DebugUtil::Log("keyCopy[j]:" + id, "");
    GameObject* thumbnail = Quenbrook::Platform::SceneLoader::Instantiate(tumbnailBtn, &parent);
    thumbnail->name = id;
    // A locked still gets no picture of its own and shows just the template with its count.
    if (unlocked) {
        GameObject* picture = GameObject::Create("thumb" + id, thumbnail);
        picture->Transform().sizeDelta = THUMB_SIZE;
        picture->Transform().anchoredPosition = THUMB_OFFSET;
        Image& image = picture->AddComponent<Image>();
        image.raycastTarget = false;
        thumbnails_.Add(image, page, id);
    }
    // The picture was added last and would cover the count, so these two are moved in front, the
    // text after its panel to lie on top.
    for (const char* front : {"CollectPanel", "CollectText"}) {
        if (GameObject* child = thumbnail->Find(front)) {
            child->SetAsLastSibling();
        }
    }
    RequiredText(*thumbnail, "CollectText").SetText(count);
    auto* button = thumbnail->GetComponent<Quenbrook::Platform::Button>();
    if (!button) {
        throw Quenbrook::GeneralException("not found Button component in " + tumbnailBtn.SourceName());
    }
    // Locked stills still get a listener below, but the button does not take taps.
    button->interactable = unlocked;
    DebugUtil::Log(std::string("interactable:") + (unlocked ? "True" : "False"), "");
    const Ref<GalleryView> self = this;
    button->onClick.AddListener([self, id] {
        if (GalleryView* view = self.Get()) {
            view->OnThumbnailClick(id);
        }
    });
}

void GalleryView::BuildPager(int pages, GameObject& canvas) {
    GameObject* pager = GameObject::Create(PAGER, &canvas);
    // Three dots need (22 + 10) * 3 - 10 = 86, with no gap after the last; no pages would give
    // -10, which is raised to 0.
    pager->Transform().sizeDelta = {
        std::max(0.0f, (PAGER_DOT + PAGER_SPACING) * float(pages) - PAGER_SPACING), PAGER_DOT};
    pager->Transform().anchoredPosition = {0, PAGER_Y};
    auto& row = pager->AddComponent<Quenbrook::Platform::HorizontalLayoutGroup>();
    row.spacing = PAGER_SPACING;
    row.childForceExpandWidth = false;
    row.childForceExpandHeight = false;
    pageObj = pager;
    for (int i = 1; i <= pages; ++i) {
        GameObject* dot = GameObject::Create("pager" + std::to_string(i), pager);
        dot->Transform().sizeDelta = {PAGER_DOT, PAGER_DOT};
        Image& image = dot->AddComponent<Image>();
        // The first dot is lit because a new strip starts on page 0; moveComplete corrects it
        // after a jump.
        image.sprite = i == 1 ? pagerOn : pagerOff;
        image.raycastTarget = false;
        pagerList.emplace_back(&image);
    }
}

void GalleryView::moveObject(Quenbrook::SlideDirection direction) {
    GameObject* strip = FixObject.Get();
    // A swipe or arrow tap during a slide is dropped, so the strip comes to rest on a page before
    // it moves again.
    if (!strip || (tweenId != -1 && Quenbrook::Platform::Tween::IsTweening(tweenId))) {
        return;
    }
    const Ref<GalleryView> self = this;
    const std::optional<int> slide =
        StripPaging::Slide(*strip, panelWidth, totalWidth, direction, MOVE_SECONDS, [self] {
            if (GalleryView* view = self.Get()) {
                view->moveComplete();
            }
        });
    // No id means that no slide was started, and tweenId stays as it was.
    if (slide) {
        tweenId = *slide;
    }
}

void GalleryView::pageMove(int page) {
    GameObject* strip = FixObject.Get();
    // Page 0 needs no jump, since ChangePanel leaves the strip there with its dot lit.
    if (!strip || page < 1) {
        return;
    }
    const float target = -panelWidth * float(page);
    // With three pages totalWidth is 3 * panelWidth, so page 2 is accepted and page 3 refused,
    // leaving the strip on its first page.
    if (std::abs(target) < totalWidth) {
        strip->Transform().anchoredPosition.x = target;
        // The jump has no tween to report its end, so the dots and the kept page are updated
        // directly.
        moveComplete();
    }
}

void GalleryView::moveComplete() {
    const int page = ShownPage();
    for (size_t i = 0; i < pagerList.size(); ++i) {
        // A dot that no longer exists is passed over.
        if (Image* dot = pagerList[i].Get()) {
            dot->sprite = int(i) == page ? pagerOn : pagerOff;
        }
    }
    GalleryModel::pageId = page;
    tweenId = -1;
}

int GalleryView::ShownPage() const {
    const GameObject* strip = FixObject.Get();
    // Without a strip the answer is page 0.
    return strip ? StripPaging::Page(strip->Transform().anchoredPosition.x, panelWidth) : 0;
}

void GalleryView::OnThumbnailClick(const std::string& thumbName) {
    // Both are set before the scene is loaded, because the viewer picks its pictures by them when
    // it starts.
    GalleryThumbnailModel::charId = targetCharId;
    GalleryThumbnailModel::charThumbnail = thumbName;
    Quenbrook::SceneManager::fromScene = "Gallery";
    Quenbrook::SceneManager::LoadScene("GalleryThumbnail", Quenbrook::LoadMode::Single);
}

GameObject& GalleryView::Required(const std::string& name) const {
    GameObject* object = Find(name);
    if (!object) {
        throw Quenbrook::ScriptDataException("object not found. name = " + name);
    }
    return *object;
}
