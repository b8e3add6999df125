// Building the chapter pages, moving between them and answering a chapter's tap.
#include "screens/menu/chapterselect/ChapterSelectView.h"

#include <cmath>
#include <exception>

#include "app/DebugUtil.h"
#include "app/SceneManager.h"
#include "app/input/InputManager.h"
#include "app/localization/LocalizeText.h"
#include "assets/AssetBundleManager.h"
#include "engine/master/Story.h"
#include "platform/archive/ArchiveAssets.h"
#include "platform/archive/SpriteFromAsset.h"
#include "platform/core/Errors.h"
#include "platform/core/Tween.h"
#include "platform/object/GameObject.h"
#include "platform/object/ObjectTweens.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"
#include "screens/menu/chapterselect/ChapterPages.h"
#include "screens/menu/chapterselect/ChapterSelectModel.h"
#include "screens/menu/chapterselect/ChapterSelectText.h"
#include "screens/menu/gallery/StripPaging.h"
#include "screens/scenario/main/ScenarioMainModel.h"

namespace {

using Quenbrook::LanguageCode;
using Quenbrook::LocalizeText;
using Quenbrook::Platform::GameObject;
using Quenbrook::Platform::Image;
using Quenbrook::Platform::Ref;

constexpr const char* CANVAS = "MainCanvas";
constexpr const char* STRIP = "FixObject";
constexpr const char* PAGER = "PagerInfo";
// Shared by every page: MakePanel varies only x, so the pages line up in one row inside the strip.
constexpr float PAGE_Y = -22;
constexpr float PAGER_DOT = 22;

std::shared_ptr<Quenbrook::Platform::Sprite> LoadSprite(const std::string& bundle, const std::string& asset) {
    return Quenbrook::Platform::SpriteFromAsset(
        *Quenbrook::AssetBundleManager::LoadAsset<Quenbrook::Platform::SpriteAsset>(bundle, asset));
}

// A missing child and a child without a Text raise the same error, which names both the chapter
// button and the child. Callers can therefore use the returned reference without a null test.
Quenbrook::Platform::Text& ChildText(GameObject& chapter, const char* child) {
    GameObject* object = chapter.Find(child);
    auto* text = object ? object->GetComponent<Quenbrook::Platform::Text>() : nullptr;
    if (!text) {
        throw Quenbrook::ScriptDataException("object not found. name = " + chapter.name + "/" + child);
    }
    return *text;
}

}  // namespace

ChapterSelectView::ChapterSelectView() {
    using Quenbrook::ViewAssetType;
    SetViewItems({
        ViewItem("BackButton", ViewAssetType::Button, COMMON_BUNDLE, true),
        ViewItem("TitleImage", ViewAssetType::Image, BUNDLE, true),
    });
}

void ChapterSelectView::OnInitView(LanguageCode lang) {
    const ChapterSelectModel::ChapterList list =
        ChapterSelectModel::getChapterList(ChapterSelectModel::storyId);
    // MakePanel adds one page width for each page it makes, so the sum has to start from 0 on
    // every build. Without this a second build of two pages would end at 3840 instead of 1920, and
    // KeptOffset would accept offsets past the last page.
    totalWidth = 0;
    startPosx = 0;
    SubscribeSwipe();
    LoadPictures();
    totalNum = int(list.size());
    needPanelNum = ChapterPages::PageCount(totalNum);

    // On the first build both references are empty and are skipped. On a rebuild the old strip and
    // dots go at once, because objects with the same names are created under the same canvas just
    // below.
    for (GameObject* old : {FixObject.Get(), pagerInfo.Get()}) {
        if (old) {
            GameObject::DestroyImmediate(old);
        }
    }
    // A move still running belongs to the strip just destroyed. Its id is dropped as well, so that
    // Moving() does not hold back taps and moves on the new strip.
    if (tweenId != -1) {
        Quenbrook::Platform::Tween::Cancel(tweenId);
    }
    tweenId = -1;
    // OnPagingComplete takes an entry's index as its page number. Entries left from the last build
    // would push the new dots to higher indexes, and the wrong dot would light.
    pagerList.clear();

    GameObject& canvas = Required(CANVAS);
    GameObject* strip = GameObject::Create(STRIP, &canvas);
    strip->Transform().sizeDelta = {panelWidth, panelHeight};
    FixObject = strip;
    // First and End give the half-open range of list positions that belongs to a page. Since End
    // also receives the total, the last page can hold fewer chapters than the others.
    for (int page = 0; page < needPanelNum; ++page) {
        GameObject& panel = MakePanel(page, *strip);
        for (int position = ChapterPages::First(page); position < ChapterPages::End(page, totalNum);
             ++position) {
            const auto& [scenarioId, chapter] = list[size_t(position)];
            MakeChapter(position, scenarioId, chapter, panel, lang);
        }
    }
    // KeptOffset compares against totalWidth and needPanelNum, so it can be asked only after the
    // loop above has made every page.
    strip->Transform().anchoredPosition = {KeptOffset(), 0};
    strip->Transform().localScale = {1, 1, 1};
    startPosx = strip->Transform().anchoredPosition.x;
    // The buttons go behind the new strip in sibling order, one after the other, which leaves
    // BackButton last of the three. A button that is not found is skipped, since free mode has no
    // page buttons.
    for (const char* front : {"leftButton", "rightButton", "BackButton"}) {
        if (GameObject* object = Find(front)) {
            object->SetAsLastSibling();
        }
    }
    BuildPager(canvas);
    // BuildPager lights the first dot whatever the offset. This call corrects it from the strip's
    // real position: with a kept offset of -960 the second dot lights instead.
    OnPagingComplete();
}

void ChapterSelectView::SubscribeSwipe() {
    // The previous subscription is given up first. Otherwise a rebuild would leave two handlers,
    // and one swipe would ask for two moves.
    Quenbrook::InputManager::RemoveSwipeEvent(swipeSubscription_);
    // The handler holds a Ref and not `this`, because the input manager keeps it independently of
    // the view. Once the view is gone, Get() yields null and the swipe is dropped. The other
    // callbacks in this class follow the same pattern.
    const Ref<ChapterSelectView> self = this;
    swipeSubscription_ =
        Quenbrook::InputManager::AddSwipeEvent([self](void* sender, const Quenbrook::SlideEventArgs& slide) {
            if (ChapterSelectView* view = self.Get()) {
                view->OnSwipe(sender, slide);
            }
        });
}

void ChapterSelectView::LoadPictures() {
    // The button template is parsed once per build, and MakeChapter then makes each chapter's
    // button from the parsed data. This must run before the pages and the dots are made, as both
    // use what is loaded here.
    const auto button =
        Quenbrook::AssetBundleManager::LoadAsset<Quenbrook::Platform::TemplateAsset>(BUNDLE, "ChapterButton");
    chapterButton =
        Quenbrook::Platform::TemplateData::Parse(button->json, std::string(BUNDLE) + "/ChapterButton");
    pagerOn = LoadSprite(COMMON_BUNDLE, "pagerOn");
    pagerOff = LoadSprite(COMMON_BUNDLE, "pagerOff");
}

GameObject& ChapterSelectView::MakePanel(int page, GameObject& strip) {
    GameObject* panel = GameObject::Create("data" + std::to_string(page), &strip);
    panel->Transform().sizeDelta = {panelWidth, panelHeight};
    // Pages stand side by side, one page width apart: page 0 is at x 70, page 1 at 1030, page 2 at
    // 1990. Moving the strip by -960 therefore puts page 1 exactly where page 0 was.
    panel->Transform().anchoredPosition = {float(startPos) + panelWidth * float(page), PAGE_Y};
    // Three columns of 263 with two gaps of 15 take 819 of the 960 width, and three rows of 94
    // with two gaps take 312 of the 370 height. A change to the cell size or the spacing has to
    // keep both sums within the panel.
    auto& grid = panel->AddComponent<Quenbrook::Platform::GridLayoutGroup>();
    grid.cellSize = cellSize;
    grid.spacing = spacing;
    grid.constraint = Quenbrook::Platform::GridConstraint::FixedColumnCount;
    grid.constraintCount = maxColumn;
    totalWidth += panelWidth;
    return *panel;
}

void ChapterSelectView::MakeChapter(int position, int scenarioId,
                                    const Quenbrook::NovelEngine::MasterEx::StoryInfo& chapter,
                                    GameObject& page, LanguageCode lang) {
    GameObject* object = Quenbrook::Platform::SceneLoader::Instantiate(chapterButton, &page);
    object->name = "chapter" + std::to_string(scenarioId);
    object->Transform().localScale = {1, 1, 1};
    // The status is read here and captured by value in the click listener, so a tap acts on the
    // same status that decided the button's look. A change in the game data shows only after
    // OnInitView builds the pages again.
    const int status = ChapterSelectModel::getScenarioStatus(scenarioId);
    DebugUtil::Log("chapterNo::" + std::to_string(scenarioId) + " status::" + std::to_string(status), "");
    auto* button = object->GetComponent<Quenbrook::Platform::Button>();
    if (!button) {
        throw Quenbrook::GeneralException("not found Button component in " + chapterButton.SourceName());
    }
    const Ref<ChapterSelectView> self = this;
    button->onClick.AddListener([self, scenarioId, status] {
        if (ChapterSelectView* view = self.Get()) {
            view->OnChapterClick(scenarioId, status);
        }
    });
    ChildText(*object, "ChapterText").SetText(chapter.Header(lang));
    // An open chapter returns before `interactable` is touched and keeps the template's setting. A
    // locked one shows its header but a blank title, and its place in the list decides whether it
    // can still be tapped to learn the reason.
    if (status == ChapterSelectModel::STATUS_OK) {
        ChildText(*object, "TitleText").SetText(chapter.Title(lang));
        return;
    }
    ChildText(*object, "TitleText").SetText("");
    button->interactable = ChapterPages::LockedStaysTappable(position, totalNum);
}

void ChapterSelectView::BuildPager(GameObject& canvas) {
    GameObject* pager = GameObject::Create(PAGER, &canvas);
    pager->Transform().anchoredPosition = {ChapterPages::PagerX(needPanelNum), 0};
    pagerInfo = pager;
    // Object names count from 1 and pagerList from 0, so "Pager1" is entry 0 and stands for page
    // 0. The dots only show the page: with raycastTarget off they take no taps.
    for (int i = 1; i <= needPanelNum; ++i) {
        GameObject* dot = GameObject::Create("Pager" + std::to_string(i), pager);
        dot->Transform().sizeDelta = {PAGER_DOT, PAGER_DOT};
        dot->Transform().anchoredPosition = ChapterPages::DotPosition(i);
        Image& image = dot->AddComponent<Image>();
        image.sprite = i == 1 ? pagerOn : pagerOff;
        image.raycastTarget = false;
        pagerList.emplace_back(&image);
    }
}

// The kept offset names a page of an earlier build; a shorter list (free mode) shows its last page.
float ChapterSelectView::KeptOffset() const {
    // Rounding removes the small remainder a move can leave in the position, so -959.9998 counts
    // as -960. The comparison with totalWidth below would otherwise miss an offset that lies
    // exactly on the limit.
    const float x = std::nearbyint(keepX);
    if (x > 0) {
        return 0;
    }
    // Offsets run from 0 down to one page short of the total width. With two pages, 1920 wide,
    // -960 is kept; with one page, 960 wide, the same -960 is out of range and becomes 0.
    if (std::abs(x) >= totalWidth) {
        return -panelWidth * float(needPanelNum - 1);
    }
    return x;
}

bool ChapterSelectView::Moving() const {
    // Both tests are needed: -1 is no tween at all, and an id whose tween has stopped without
    // reaching OnPagingComplete must not block the screen.
    return tweenId != -1 && Quenbrook::Platform::Tween::IsTweening(tweenId);
}

void ChapterSelectView::moveObject(Quenbrook::SlideDirection direction) {
    GameObject* strip = FixObject.Get();
    if (!strip || Moving()) {
        return;
    }
    const Ref<ChapterSelectView> self = this;
    const std::optional<int> slide =
        StripPaging::Slide(*strip, panelWidth, totalWidth, direction, MOVE_SECONDS, [self] {
            if (ChapterSelectView* view = self.Get()) {
                view->OnPagingComplete();
            }
        });
    // Slide gives no id when it starts no move, for example at either end of the strip. tweenId
    // then keeps its value, and the next request is not held up.
    if (slide) {
        tweenId = *slide;
    }
}

void ChapterSelectView::OnSwipe(void* sender, const Quenbrook::SlideEventArgs& e) {
    (void)sender;
    // Only swipes are held back by isSwipe. A direct call of moveObject does not look at it, and
    // stops only for a missing strip or a running move.
    if (isSwipe) {
        moveObject(e.direction);
    }
}

void ChapterSelectView::OnPagingComplete() {
    const int page = ShownPage();
    for (size_t i = 0; i < pagerList.size(); ++i) {
        if (Image* dot = pagerList[i].Get()) {
            dot->sprite = int(i) == page ? pagerOn : pagerOff;
        }
    }
    tweenId = -1;
}

void ChapterSelectView::OnDestroy() {
    // The view can be destroyed after the input manager, for instance when the program ends, so
    // the manager is asked for only while it exists.
    if (Quenbrook::InputManager::Exists()) {
        Quenbrook::InputManager::RemoveSwipeEvent(swipeSubscription_);
    }
    dialog_.Close();
}

int ChapterSelectView::ShownPage() const {
    const GameObject* strip = FixObject.Get();
    return strip ? StripPaging::Page(strip->Transform().anchoredPosition.x, panelWidth) : 0;
}

void ChapterSelectView::OnChapterClick(int scenarioId, int status) {
    // A tap during a move is dropped because the pages are sliding under the finger. leaving_
    // covers the time between the start of a chapter and the scene change.
    if (Moving() || leaving_) {
        return;
    }
    // Swipes are turned off before the branch, so each outcome starts from the same state. The
    // close button of a lock dialog turns them on again, and so does the default branch, which
    // opens nothing.
    isSwipe = false;
    switch (status) {
        case ChapterSelectModel::STATUS_NOWATCH:
            ShowLockDialog(ChapterSelect::ID_NOWATCH);
            break;
        case ChapterSelectModel::STATUS_NOFRIENDLY:
            ShowLockDialog(ChapterSelect::ID_CONDITION_MSG);
            break;
        case ChapterSelectModel::STATUS_OK:
            StartChapter(scenarioId);
            break;
        case ChapterSelectModel::STATUS_NOSHARE:
            OpenShareDialog(scenarioId);
            break;
        default:
            DebugUtil::LogError("unknown chapter status. scenarioId=" + std::to_string(scenarioId) +
                                ",status=" + std::to_string(status));
            isSwipe = true;
            break;
    }
}

void ChapterSelectView::ShowLockDialog(const char* messageId) {
    const Ref<ChapterSelectView> self = this;
    dialog_.Show(ScreenDialog::Text(messageId), LocalizeText::ID_ERROR,
                 {{LocalizeText::ID_CLOSE, [self] {
                       if (ChapterSelectView* view = self.Get()) {
                           view->isSwipe = true;
                       }
                   }}});
}

void ChapterSelectView::StartChapter(int scenarioId) {
    ScenarioMainModel::charId = ChapterSelectModel::charId;
    ScenarioMainModel::storyId = ChapterSelectModel::storyId;
    ScenarioMainModel::scenarioId = scenarioId;
    ScenarioMainModel::scenarioLine = 0;
    leaving_ = true;
    Quenbrook::SceneManager::LoadScene(SCENARIO_SCENE, Quenbrook::LoadMode::Single);
}

void ChapterSelectView::OpenShareDialog(int scenarioId) {
    const std::string shareId = ChapterSelectModel::ShareItem(Quenbrook::NovelEngine::MasterEx::Story::Get(
        ChapterSelectModel::charId, ChapterSelectModel::storyId, scenarioId));
    // An empty std::function throws when it is called, hence the test. The values are handed over
    // before the scene is loaded, so that the dialog finds them when it starts.
    if (ChapterSelectModel::setShareDialog) {
        ChapterSelectModel::setShareDialog(ChapterSelectModel::charId, shareId);
    }
    if (const GameObject* strip = FixObject.Get()) {
        // OnInitView runs again when the share dialog closes and reads keepX through KeptOffset,
        // so the player returns to the page that was tapped.
        keepX = strip->Transform().anchoredPosition.x;
    }
    // Only the loading is guarded: an error from the chapter lookup above goes on to the caller.
    // On failure the player gets a message, and closing it also turns the swipes back on.
    try {
        Quenbrook::SceneManager::LoadScene(SHARE_SCENE, false, Quenbrook::LoadMode::Additive);
    } catch (const std::exception& error) {
        DebugUtil::LogError(std::string("the share dialog cannot be opened : ") + error.what());
        ShowLockDialog(ChapterSelect::ID_SHARE_FAILED);
    }
}

GameObject& ChapterSelectView::Required(const std::string& name) const {
    GameObject* object = Find(name);
    if (!object) {
        throw Quenbrook::ScriptDataException("object not found. name = " + name);
    }
    return *object;
}
