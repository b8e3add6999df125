// Building the save and load screen's slots and pages, moving between them, and saving and loading a slot.
#include "screens/menu/saveload/SaveLoadView.h"

#include <cmath>
#include <cstdio>
#include <exception>

#include "app/DebugUtil.h"
#include "app/SceneManager.h"
#include "app/input/InputManager.h"
#include "app/localization/Localization.h"
#include "app/localization/LocalizeText.h"
#include "assets/Application.h"
#include "assets/AssetBundleManager.h"
#include "data/UserData.h"
#include "data/UserDataManager.h"
#include "engine/ScriptLine.h"
#include "engine/master/Scenario.h"
#include "engine/master/Story.h"
#include "engine/text/Name.h"
#include "platform/archive/ArchiveAssets.h"
#include "platform/archive/SpriteFromAsset.h"
#include "platform/core/Errors.h"
#include "platform/core/Tween.h"
#include "platform/object/GameObject.h"
#include "platform/object/ObjectTweens.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"
#include "screens/menu/gallery/StripPaging.h"
#include "screens/menu/saveload/SaveLoad.h"
#include "screens/menu/saveload/SaveLoadModel.h"
#include "screens/menu/saveload/SlotDate.h"
#include "screens/menu/saveload/SlotText.h"
#include "screens/scenario/main/ScenarioMainModel.h"

namespace {

using Quenbrook::LanguageCode;
using Quenbrook::Localization;
using Quenbrook::LocalizeText;
using Quenbrook::NovelEngine::UserDataManager;
using Quenbrook::Platform::GameObject;
using Quenbrook::Platform::Image;
using Quenbrook::Platform::Ref;

// Shows the save slots as pages on one horizontal strip, with a row of dots for the current page,
// and carries out the save or load of a pressed slot. BuildView creates everything and is run
// again after a successful save, with keepX holding the strip's place. A press passes through
// OnSaveLoadClick to saveAction or loadAction, which ask through dialogs and end in WriteSlot or
// StartLoad. Arrows and swipes share moveObject. Three states guard the input: tweenId while the
// strip slides, isSwipe while a dialog is up, and leaving_ once a load has begun.
constexpr Quenbrook::Platform::Vector2 PAGER_DOT{22, 22};
// Distance between dot centres: with dots 22 wide it leaves a gap of 11.
constexpr float PAGER_STEP = 33;
constexpr float PAGER_Y = -190;
constexpr float STRIP_Y = 10;  // clear of the dots below and the title above

std::shared_ptr<Quenbrook::Platform::Sprite> LoadSprite(const std::string& bundle, const std::string& asset) {
    return Quenbrook::Platform::SpriteFromAsset(
        *Quenbrook::AssetBundleManager::LoadAsset<Quenbrook::Platform::SpriteAsset>(bundle, asset));
}

// Looks below the given button and not in the whole scene, because each slot is a copy of one
// template and the child names repeat in all of them.
GameObject& Child(GameObject& button, const char* name) {
    GameObject* child = button.Find(name);
    if (!child) {
        throw Quenbrook::ScriptDataException("object not found. name = " + button.name + "/" + name);
    }
    return *child;
}

Quenbrook::Platform::Text& TextOf(GameObject& button, const char* name) {
    GameObject& child = Child(button, name);
    auto* text = child.GetComponent<Quenbrook::Platform::Text>();
    if (!text) {
        throw Quenbrook::ScriptDataException("not found Text component in " + child.Path());
    }
    return *text;
}

// Pads to two digits: slot 7 becomes "save07". The 16 bytes hold the prefix, the longest int and
// the terminator.
std::string SlotName(int slotNo) {
    char name[16];
    std::snprintf(name, sizeof name, "save%02d", slotNo);
    return name;
}

std::string IconName(int charId) {
    char name[16];
    std::snprintf(name, sizeof name, "icon_%03d", charId);
    return name;
}

LanguageCode MainLanguage() {
    return static_cast<LanguageCode>(UserData::global.mainLanguage);
}

}  // namespace

SaveLoadView::SaveLoadView()
    : charaName{{1, "湊"}, {2, "カイ"}, {3, "ユリウス"}, {4, "蒼真"}, {5, "リオ"}},
      formatTarget{{LanguageCode::Japanese, "yyyy/MM/dd HH:mm"},
                   {LanguageCode::English, "MM/dd/yyyy HH:mm"},
                   {LanguageCode::Spanish, "dd/MM/yyyy HH:mm"}} {
    using Quenbrook::ViewAssetType;
    // The mode is read while the view is constructed, so it must be set before the scene is
    // opened. Only the matching title is listed as a view item; BuildView hides the other one.
    const char* title = SaveLoadModel::mode == SaveLoadModel::modeSave ? "TitleSave" : "TitleLoad";
    SetViewItems({ViewItem("BackButton", ViewAssetType::Button, COMMON_BUNDLE, true),
                  ViewItem(title, ViewAssetType::Image, BUNDLE, true)});
}

void SaveLoadView::Initialize() {
    BuildView(MainLanguage());
}

void SaveLoadView::Start() {
    // The swipe handler holds a Ref instead of `this`, so a swipe that arrives after the view is
    // destroyed is ignored.
    const Ref<SaveLoadView> self = this;
    Quenbrook::InputManager::AddSwipeEvent([self](void* sender, const Quenbrook::SlideEventArgs& slide) {
        if (SaveLoadView* view = self.Get()) {
            view->OnSwipe(sender, slide);
        }
    });
}

void SaveLoadView::OnDestroy() {
    // The Yes and Done actions capture `this` directly, so the dialog must not stay open longer
    // than the view.
    dialog_.Close();
}

void SaveLoadView::BuildView(LanguageCode lang) {
    // On a rebuild the old strip and dots are removed first, since the new ones are created under
    // the same names. On the first build both references are empty and nothing happens.
    for (GameObject* old : {FixObject.Get(), pageObj.Get()}) {
        if (old) {
            GameObject::DestroyImmediate(old);
        }
    }
    pagerList.clear();
    // BuildPage adds one panel width per page, so without this reset a rebuild would double the
    // width that paging works with.
    totalWidth = 0;
    tweenId = -1;
    // An empty source name means the template has not been parsed yet; later rebuilds reuse it.
    if (saveDataButton.SourceName().empty()) {
        const auto button = Quenbrook::AssetBundleManager::LoadAsset<Quenbrook::Platform::TemplateAsset>(
            BUNDLE, "SaveDataButton");
        saveDataButton =
            Quenbrook::Platform::TemplateData::Parse(button->json, std::string(BUNDLE) + "/SaveDataButton");
    }
    const bool saving = SaveLoadModel::mode == SaveLoadModel::modeSave;
    Required(saving ? "TitleLoad" : "TitleSave").SetActive(false);
    Required(saving ? "TitleSave" : "TitleLoad").SetActive(true);
    onImage = LoadSprite(COMMON_BUNDLE, "pagerOn");
    offImage = LoadSprite(COMMON_BUNDLE, "pagerOff");

    const int slotCount = UserDataManager::saveSlot;
    // Must come before the pages are built, because BuildSlot indexes both vectors without a
    // check. On a rebuild the size is the same, so the slots already read and their flags are
    // kept.
    slots_.resize(size_t(slotCount));
    fresh_.resize(size_t(slotCount), false);

    GameObject& canvas = Required(CANVAS);
    GameObject* strip = GameObject::Create(STRIP, &canvas);
    strip->Transform().sizeDelta = {panelWidth, panelHeight};
    // keepX is the position noted at the last slot press, so after a save the player sees the same
    // page again.
    strip->Transform().anchoredPosition = {keepX, STRIP_Y};
    FixObject = strip;
    for (int page = 0; page < needPanelNum; ++page) {
        BuildPage(page, *strip, lang);
    }
    startPosx = strip->Transform().anchoredPosition.x;
    for (const char* arrow : {"leftbutton", "rightbutton"}) {
        // The new strip joined the canvas after the arrows; moving them to the end keeps them in
        // front of it.
        Required(arrow).SetAsLastSibling();
    }
    BuildPager(canvas);
    // Nothing has slid, but this call also lights the dot of the page at keepX; all dots are
    // created with the "off" picture.
    moveComplete();
}

void SaveLoadView::BuildPage(int page, GameObject& strip, LanguageCode lang) {
    GameObject* panel = GameObject::Create("data" + std::to_string(page), &strip);
    panel->Transform().sizeDelta = {panelWidth, panelHeight};
    // Pages lie side by side, each one panel width to the right of the one before, starting at
    // startPos.
    panel->Transform().anchoredPosition = {startPos + panelWidth * float(page), 0};
    auto& grid = panel->AddComponent<Quenbrook::Platform::GridLayoutGroup>();
    grid.cellSize = cellSize;
    grid.spacing = spacing;
    grid.constraint = Quenbrook::Platform::GridConstraint::FixedColumnCount;
    grid.constraintCount = maxColumn;
    totalWidth += panelWidth;
    // Slot numbers start at 1. If a page held 6 slots, page 0 would take 1 to 6 and page 1 would
    // take 7 to 12. The minimum cuts the last page short when the slots run out.
    const int last = std::min(pageNum * page + pageNum, UserDataManager::saveSlot);
    for (int slotNo = pageNum * page + 1; slotNo <= last; ++slotNo) {
        BuildSlot(slotNo, *panel, lang);
    }
}

void SaveLoadView::BuildSlot(int slotNo, GameObject& page, LanguageCode lang) {
    SaveSlot& slot = slots_[size_t(slotNo - 1)];
    // Each slot is read once for the life of the view. WriteSlot updates the cached entry itself,
    // so a rebuild does not read it again.
    if (!fresh_[size_t(slotNo - 1)]) {
        slot = SaveSlot::Read(slotNo);
        fresh_[size_t(slotNo - 1)] = true;
    }
    GameObject* button = Quenbrook::Platform::SceneLoader::Instantiate(saveDataButton, &page);
    button->name = SlotName(slotNo);
    button->Transform().localScale = {1, 1};
    button->SetActive(true);

    // A slot has three cases: used (readable), occupied but not used (damaged), and empty. The
    // last two share a layout without icon and percentage and differ only in the text shown.
    if (slot.used()) {
        FillUsed(slot, *button, lang);
    } else {
        Child(*button, "icon_char").SetActive(false);
        TextOf(*button, "gametxt")
            .SetText(Localization::GetText(slot.occupied() ? SaveLoad::ID_DAMAGED : SaveLoad::ID_NO_SAVEDATA,
                                           lang));
        Child(*button, "closenessTxt").SetActive(false);
        Child(*button, "percentTxt").SetActive(false);
    }

    auto* press = button->GetComponent<Quenbrook::Platform::Button>();
    if (!press) {
        throw Quenbrook::GeneralException("not found Button component in " + saveDataButton.SourceName());
    }
    const int charId = slot.used() ? slot.data.latestCharId : 0;
    const Ref<SaveLoadView> self = this;
    // Holds the slot number by value and the view through a Ref, so the press does not depend on
    // the slot record or on the view still being there.
    press->onClick.AddListener([self, slotNo, charId] {
        if (SaveLoadView* view = self.Get()) {
            view->OnSaveLoadClick(slotNo, charId);
        }
    });
}

void SaveLoadView::FillUsed(const SaveSlot& slot, GameObject& button, LanguageCode lang) {
    const auto& character = slot.character();
    // Two languages are in play: `lang` for the interface texts, the date and the preview line,
    // `current` for the character name and the chapter header.
    const auto current = static_cast<LanguageCode>(UserData::global.currentLanguage);

    auto* icon = Child(button, "icon_char").GetComponent<Image>();
    // A missing icon must not stop the whole screen from being built, so the failure is logged and
    // only this icon is hidden.
    try {
        if (icon) {
            icon->sprite = LoadSprite(COMMON_BUNDLE, IconName(character.charId));
        }
    } catch (const std::exception& error) {
        DebugUtil::LogError(std::string("no slot icon : ") + error.what());
        Child(button, "icon_char").SetActive(false);
    }

    std::string label;
    // The story is checked before the character, so character 0 in story 2 gets the addition label
    // and not the prologue one.
    if (character.storyId != 1) {
        label = Localization::GetText(SaveLoad::ID_ADDITION, lang);
    } else if (character.charId == 0) {
        label = Localization::GetText(SaveLoad::ID_PROLOGUE, lang);
    } else {
        const auto name = charaName.find(character.charId);
        // The Japanese name is what Name::GetText is given to find the name in the current
        // language. An id missing from charaName is passed as its number.
        label = Quenbrook::NovelEngine::Name::GetText(
            name != charaName.end() ? name->second : std::to_string(character.charId), current);
    }
    // Empty when the chapter is not found; the label then stands alone, without a trailing space.
    const std::string header =
        ChapterHeader(character.charId, character.storyId, character.scenarioId, current);
    TextOf(button, "chapterTxt").SetText(header.empty() ? label : label + " " + header);

    // Stays empty when the scenario cannot be loaded or its text cannot be taken, and the slot is
    // shown without a preview.
    std::string next;
    try {
        const auto script = Quenbrook::NovelEngine::MasterEx::Scenario::Load(
            character.charId, character.storyId, character.scenarioId);
        next = SlotText::OneLine(SlotText::NextText(script, character.line, lang), UserData::global.userName);
    } catch (const std::exception& error) {
        DebugUtil::LogError(std::string("no slot text : ") + error.what());
    }
    Quenbrook::Platform::Text& text = TextOf(button, "gametxt");
    // Fit receives the text control as well as the string, so the control is looked up before the
    // text is set.
    text.SetText(SlotText::Fit(next, text));

    // A language without a pattern of its own falls back to the English one, which the constructor
    // puts in the map.
    const auto pattern = formatTarget.find(lang);
    TextOf(button, "savedate")
        .SetText(SlotDate::Format(
            SlotDate::Shown(slot.data.lastSavedTime, Quenbrook::Application::DateTime()),
            pattern != formatTarget.end() ? pattern->second : formatTarget.at(LanguageCode::English)));

    const auto* story = character.story.Find(character.storyId);
    const int friendly = story ? story->GetFriendly() : 0;
    // The cast to double avoids integer division, and the result is rounded to the nearest whole
    // number: 5 of 12 gives 41.67 and shows 42. A record without the story counts as 0.
    const long percent = std::lround(double(friendly) / SaveLoadModel::MAX_POINT * 100);
    TextOf(button, "closenessTxt").SetText(std::to_string(percent));
}

// Gives an empty string instead of an exception, so a chapter missing from the master data costs a
// slot its header and nothing more.
std::string SaveLoadView::ChapterHeader(int charId, int storyId, int scenarioId, LanguageCode lang) const {
    try {
        return Quenbrook::NovelEngine::MasterEx::Story::Get(charId, storyId, scenarioId).Header(lang);
    } catch (const std::exception& error) {
        DebugUtil::LogError(std::string("no chapter header : ") + error.what());
        return {};
    }
}

void SaveLoadView::BuildPager(GameObject& canvas) {
    GameObject* pager = GameObject::Create(PAGER, &canvas);
    const float x = needPanelNum == 3 ? 0 : 15 * float(needPanelNum) - 15;
    pager->Transform().anchoredPosition = {x, 0};
    pager->Transform().sizeDelta = {0, 0};
    pageObj = pager;
    for (int i = 1; i <= needPanelNum; ++i) {
        GameObject* dot = GameObject::Create("pager" + std::to_string(i), pager);
        dot->Transform().sizeDelta = PAGER_DOT;
        // Dots 1, 2 and 3 sit at -33, 0 and 33, which centres a row of three when the pager's own
        // x is 0.
        dot->Transform().anchoredPosition = {-PAGER_STEP + PAGER_STEP * float(i - 1), PAGER_Y};
        Image& image = dot->AddComponent<Image>();
        image.sprite = offImage;
        // The dots only show the page and do not take presses.
        image.raycastTarget = false;
        // Kept in page order, so index 0 is the first page, as moveComplete expects.
        pagerList.emplace_back(&image);
    }
}

void SaveLoadView::OnSaveLoadClick(int slotNo, int charId) {
    // Ignores the press while the strip slides, a dialog is open or a load has begun. During a
    // slide keepX would be taken between two pages, and a rebuild would leave the strip there.
    if ((tweenId != -1 && Quenbrook::Platform::Tween::IsTweening(tweenId)) || OpenDialog() || leaving_) {
        return;
    }
    // Swipes stay off from here until a dialog button or WriteSlot turns them on again, so each
    // path that ends without leaving the screen has to do so.
    isSwipe = false;
    if (GameObject* strip = FixObject.Get()) {
        keepX = strip->Transform().anchoredPosition.x;
    }
    if (SaveLoadModel::mode == SaveLoadModel::modeSave) {
        saveAction(slotNo);
    } else {
        loadAction(slotNo, charId);
    }
}

void SaveLoadView::saveAction(int slotNo) {
    if (SaveLoadModel::context == nullptr) {
        isSwipe = true;  // no dialog opened, so none will give the swipes back
        return;
    }
    // A damaged slot counts as occupied, so saving onto it asks the overwrite question too.
    const bool overwrite = Slot(slotNo).occupied();
    // "No" has no action and gets the default from ShowDialog; "Yes" runs WriteSlot, which gives
    // the swipes back itself or through its error dialog.
    ShowDialog(
        Localization::GetText(overwrite ? SaveLoad::ID_CONFIRM_OVERWRITE : SaveLoad::ID_CONFIRM_SAVE,
                              MainLanguage()),
        LocalizeText::ID_CONFIRM,
        {{LocalizeText::ID_NO, nullptr}, {LocalizeText::ID_YES, [this, slotNo] { WriteSlot(slotNo); }}});
}

void SaveLoadView::WriteSlot(int slotNo) {
    auto& game = UserData::game;
    const std::int64_t previous = game.lastSavedTime;
    // Set before the write because the time is part of the saved record; the old value is kept for
    // a failed write.
    game.lastSavedTime = Quenbrook::Application::DateTime().Ticks();
    try {
        UserDataManager::SaveGame(slotNo, game);
    } catch (const std::exception& error) {
        // The slot's file is as it was: so is the record in use.
        game.lastSavedTime = previous;
        DebugUtil::LogError("the game was not saved in slot " + std::to_string(slotNo) + " : " +
                            error.what());
        ShowDialog(Localization::GetText(SaveLoad::ID_SAVE_FAILED, MainLanguage()), LocalizeText::ID_ERROR,
                   {{LocalizeText::ID_DONE, nullptr}});
        return;
    }
    // Has its own try block: the save has already succeeded, so a failure here must not undo the
    // time or show the error dialog.
    try {
        UserDataManager::SaveCognito();
    } catch (const std::exception& error) {
        // The file is written: the next upload brings the cloud copy up to date.
        DebugUtil::LogError(std::string("the cloud copy was not updated : ") + error.what());
    }
    // The cached entry is brought in line by hand, including the damaged state and its reason, as
    // BuildView shows the cache.
    SaveSlot& slot = slots_[size_t(slotNo - 1)];
    slot.state = SaveSlot::State::Used;
    slot.data = game;
    slot.data.slot = slotNo;
    slot.reason.clear();
    BuildView(MainLanguage());
    isSwipe = true;
}

void SaveLoadView::loadAction(int slotNo, int charId) {
    (void)charId;  // the slot's own record names the character
    const SaveSlot& slot = Slot(slotNo);
    const LanguageCode lang = MainLanguage();
    // Empty is tested before damaged, because used() is false for both and the two need different
    // messages.
    if (!slot.occupied()) {
        ShowDialog(Localization::GetText(SaveLoad::ID_NO_SAVEDATA, lang), LocalizeText::ID_CONFIRM,
                   {{LocalizeText::ID_DONE, nullptr}});
        return;
    }
    if (!slot.used()) {
        DebugUtil::LogError("save slot " + std::to_string(slotNo) + " is damaged : " + slot.reason);
        ShowDialog(Localization::GetText(SaveLoad::ID_DAMAGED_LOAD, lang), LocalizeText::ID_CONFIRM,
                   {{LocalizeText::ID_DONE, nullptr}});
        return;
    }
    // Works out where play can go on from the saved position; no result means there is nowhere to
    // resume, and the player is told so.
    const std::optional<ResumePoint> resume = ResumePoint::For(slot.character());
    if (!resume) {
        ShowDialog(Localization::GetText(SaveLoad::ID_CHAPTER_GONE, lang), LocalizeText::ID_CONFIRM,
                   {{LocalizeText::ID_DONE, nullptr}});
        return;
    }
    // When the resume point differs from the saved one, the player is told the chapter first and
    // the load starts from the Done button. The point is copied into the action because `resume`
    // is gone by then.
    if (resume->moved) {
        const auto current = static_cast<LanguageCode>(UserData::global.currentLanguage);
        const std::string chapter =
            ChapterHeader(resume->charId, resume->storyId, resume->scenarioId, current);
        ShowDialog(Quenbrook::NovelEngine::Format(Localization::GetText(SaveLoad::ID_CHAPTER_MOVED, lang),
                                                  {chapter}),
                   LocalizeText::ID_CONFIRM,
                   {{LocalizeText::ID_DONE, [this, slotNo, point = *resume] { StartLoad(slotNo, point); }}});
        return;
    }
    StartLoad(slotNo, *resume);
}

void SaveLoadView::StartLoad(int slotNo, const ResumePoint& resume) {
    // Not cleared again in this code: from here on slot presses are ignored until the screen is
    // gone.
    leaving_ = true;
    isSwipe = false;
    SaveLoadModel::context = nullptr;  // the chapter that ran it is about to go
    // Taken from the resume point and not from the slot's record, since the two differ when the
    // chapter has moved. They are set before the scene load is requested.
    ScenarioMainModel::charId = resume.charId;
    ScenarioMainModel::storyId = resume.storyId;
    ScenarioMainModel::scenarioId = resume.scenarioId;
    ScenarioMainModel::scenarioLine = resume.line;
    // The record goes live once the screens underneath are gone: until then a chapter playing there may
    // still write its position into the live record it holds.
    auto loaded = std::make_shared<Quenbrook::NovelEngine::Data::GameData>(Slot(slotNo).data);
    // Subscribe returns its id only after the handler has been built, so the handler reads it
    // through this shared number. It captures no `this`, because the view may be destroyed before
    // the scene is loaded.
    auto subscription = std::make_shared<int>(0);
    *subscription = Quenbrook::Platform::SceneLoader::sceneLoaded.Subscribe(
        [loaded, subscription](void*, const Quenbrook::Platform::SceneEventArgs& args) {
            // Other scenes may be reported first; the handler waits for the scenario scene and
            // then acts once.
            if (args.scene == nullptr || args.scene->name() != SCENARIO_SCENE) {
                return;
            }
            Quenbrook::Platform::SceneLoader::sceneLoaded.Unsubscribe(*subscription);
            UserData::game = *loaded;
        });
    // Requested after subscribing, so the load cannot finish before the handler is listening.
    Quenbrook::SceneManager::LoadScene(SCENARIO_SCENE, Quenbrook::LoadMode::Single);
}

void SaveLoadView::moveObject(Quenbrook::SlideDirection direction) {
    GameObject* strip = FixObject.Get();
    // A slide under way is left to finish; a second one would start from a place between two
    // pages.
    if (!strip || (tweenId != -1 && Quenbrook::Platform::Tween::IsTweening(tweenId))) {
        return;
    }
    const Ref<SaveLoadView> self = this;
    const std::optional<int> slide =
        StripPaging::Slide(*strip, panelWidth, totalWidth, direction, MOVE_SECONDS, [self] {
            if (SaveLoadView* view = self.Get()) {
                view->moveComplete();
            }
        });
    // Without an id no slide was started, so tweenId keeps its value and the next press is
    // accepted.
    if (slide) {
        tweenId = *slide;
    }
}

void SaveLoadView::moveComplete() {
    // The page is worked out from where the strip stands and not counted along, so the dots agree
    // with it after a slide and after a rebuild.
    const int page = ShownPage();
    for (size_t i = 0; i < pagerList.size(); ++i) {
        if (Image* dot = pagerList[i].Get()) {
            dot->sprite = int(i) == page ? onImage : offImage;
        }
    }
    tweenId = -1;
}

void SaveLoadView::OnSwipe(void* sender, const Quenbrook::SlideEventArgs& e) {
    (void)sender;
    // Only swipes are held back here; the arrow buttons call moveObject directly.
    if (isSwipe) {
        moveObject(e.direction);
    }
}

int SaveLoadView::ShownPage() const {
    const GameObject* strip = FixObject.Get();
    return strip ? StripPaging::Page(strip->Transform().anchoredPosition.x, panelWidth) : 0;
}

const SaveSlot& SaveLoadView::Slot(int slotNo) const {
    // Slot 1 is index 0. The lower bound is tested first, so the cast to an unsigned size sees
    // only positive numbers.
    if (slotNo < 1 || size_t(slotNo) > slots_.size()) {
        throw Quenbrook::GeneralException("invalid save slot. slot=" + std::to_string(slotNo));
    }
    return slots_[size_t(slotNo - 1)];
}

void SaveLoadView::ShowDialog(const std::string& message, const std::string& titleId,
                              ScreenDialog::Buttons buttons) {
    const Ref<SaveLoadView> self = this;
    // A button without an action gets one that turns the swipes on again. A caller that passes its
    // own action must do that itself or leave the screen, or swiping stays off.
    for (auto& [textId, action] : buttons) {
        if (!action) {
            action = [self] {
                if (SaveLoadView* view = self.Get()) {
                    view->isSwipe = true;
                }
            };
        }
    }
    dialog_.Show(message, titleId, buttons);
}

GameObject& SaveLoadView::Required(const std::string& name) const {
    GameObject* object = Find(name);
    if (!object) {
        throw Quenbrook::ScriptDataException("object not found. name = " + name);
    }
    return *object;
}
