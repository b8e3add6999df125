// The chapter select screen on the built demo content with the downloaded archives in place, played with
// scripted touches; a story table (and the goods table) can be replaced by one written in the test.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/Dialog.h"
#include "app/SceneManager.h"
#include "app/localization/Localization.h"
#include "app/localization/TextAssets.h"
#include "assets/AppConfig.h"
#include "engine/layer/Goods.h"
#include "platform/archive/ArchiveAssets.h"
#include "platform/engine/InputBackend.h"
#include "platform/object/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TemplateData.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/ScreenTestSupport.h"
#include "screens/menu/DialogProbe.h"
#include "screens/menu/chapterselect/ChapterSelectModel.h"
#include "screens/menu/chapterselect/ChapterSelectView.h"
#include "screens/menu/characterhome/CharacterHomeModel.h"
#include "support/ServerArchives.h"

namespace Quenbrook::Testing {

// A story-table row: chapter `id` with its items, next, predecessors and after flag, titled "T<id>".
inline std::string StoryRow(int id, const std::string& items = "none", const std::string& before = "0/0/0",
                            const std::string& next = "0/0/0", int after = 0) {
    const std::string n = std::to_string(id);
    return n + "\tscenario_01_01_" + n + "\t" + items + "\t" + next + "\t" + before + "\t" +
           std::to_string(after) + "\t第" + n + "話|題" + n + "\tChapter " + n + "|T" + n + "\tCapítulo " +
           n + "|T" + n + "\n";
}
// A story of `count` chapters that need no item and follow each other.
inline std::string StoryChain(int count) {
    std::string table = "# a chain of chapters\n";
    for (int id = 1; id <= count; ++id) {
        table += StoryRow(id, "none", id == 1 ? "0/0/0" : "1/1/" + std::to_string(id - 1));
    }
    return table;
}

class ChapterSelectTest : public ScreenTest {
  public:
    using GameObject = Platform::GameObject;
    using Progress = NovelEngine::Data::ScenarioProgress;

    // The live game data of the story listed (character 1 unless said otherwise).
    static NovelEngine::Data::StoryData& Story(int charId = 1) {
        return UserData::game.Character(charId).Story(1);
    }
    static void SetStatus(int scenarioId, Progress status, int charId = 1) {
        Story(charId).Scenario(scenarioId).status = status;
    }
    static void Hold(const std::string& goodsId) {
        UserData::global.goods.GetOrAdd(goodsId, [&] { return NovelEngine::Data::GoodsData(goodsId); });
    }

  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        ResetModels();
        CopyDownloadedArchives();
        options.input = &input;
        Open();
    }
    void TearDown() override {
        Text::TextAssets::ResetReader();
        NovelEngine::Goods::ResetTable();
        ResetModels();
        ScreenTest::TearDown();
    }
    static void ResetModels() {
        ChapterSelectModel::charId = 1;
        ChapterSelectModel::storyId = 1;
        ChapterSelectModel::isFree = false;
        ChapterSelectModel::setShareDialog = nullptr;
        ChapterSelectView::keepX = 0;
        CharacterHomeModel::charId = 1;
        SceneManager::fromScene.clear();
    }

    // What the download puts in the archive folder: every archive of the asset server.
    void CopyDownloadedArchives() const { CopyServerArchives(temp.Path() / "data" / "AssetBundles", false); }

    // Tables of the archive "data" replaced by texts of the test (asset name -> text, as the file holds it).
    static void ReplaceTables(std::map<std::string, std::string> tables) {
        NovelEngine::Goods::ResetTable();
        Text::TextAssets::SetReader(
            [tables = std::move(tables)](const std::string& bundle,
                                         const std::string& asset) -> std::optional<std::string> {
                if (bundle == "data") {
                    if (auto found = tables.find(asset); found != tables.end()) {
                        return found->second;
                    }
                }
                if (!AssetBundleManager::Contains(bundle, asset)) {
                    return std::nullopt;
                }
                return AssetBundleManager::LoadAsset<Platform::TextAsset>(bundle, asset)->text;
            });
    }
    static void ReplaceStory(const std::string& table) { ReplaceTables({{"story_01_001", table}}); }

    // Loads the screen without a fade and runs until it has built its pages.
    void OpenChapterSelect(int charId = 1, bool isFree = false) {
        ChapterSelectModel::charId = charId;
        ChapterSelectModel::isFree = isFree;
        SceneManager::LoadScene("ChapterSelect", false, Platform::LoadMode::Single);
        Frames(3);
    }
    static void RegisterStub(const std::string& scene) {
        Platform::SceneLoader::RegisterScene(
            scene, Platform::TemplateData::Parse(std::string_view(R"({"objects": [{"name": "Stub"}]})"),
                                                 "scenes/" + scene + ".json"));
    }
    // A scene change with the fade: to black, the load, back to clear, the new screen started.
    void WaitForSceneChange() { Advance(2 * SceneManager::FADE_TIME + 0.3); }
    void WaitForMove() { Advance(ChapterSelectView::MOVE_SECONDS + 0.1); }

    static Platform::Scene* Scene(const std::string& name) {
        return Platform::SceneLoader::GetSceneByName(name);
    }
    static bool IsOpen(const std::string& name) {
        Platform::Scene* scene = Scene(name);
        return scene && scene->IsLoaded();
    }
    static GameObject* Object(const std::string& path) {
        return Scene("ChapterSelect")->FindObject("MainCanvas/" + path);
    }
    static ChapterSelectView& View() {
        return *Scene("ChapterSelect")->FindObject("MainScript")->GetComponent<ChapterSelectView>();
    }
    static GameObject& Strip() { return *Object("FixObject"); }
    static float StripX() { return Strip().Transform().anchoredPosition.x; }
    static GameObject* Chapter(int scenarioId) {
        GameObject& strip = Strip();
        for (int page = 0; page < strip.ChildCount(); ++page) {
            if (GameObject* chapter = strip.GetChild(page)->Find("chapter" + std::to_string(scenarioId))) {
                return chapter;
            }
        }
        return nullptr;
    }
    static std::string ChildText(int scenarioId, const char* child) {
        return Chapter(scenarioId)->Find(child)->GetComponent<Platform::Text>()->text;
    }
    static bool Tappable(int scenarioId) {
        return Chapter(scenarioId)->GetComponent<Platform::Button>()->interactable;
    }
    // Names of the page's chapters in grid order.
    static std::vector<std::string> PageChapters(int page) {
        std::vector<std::string> names;
        GameObject* panel = Strip().Find("data" + std::to_string(page));
        for (int i = 0; panel && i < panel->ChildCount(); ++i) {
            names.push_back(panel->GetChild(i)->name);
        }
        return names;
    }
    // The page dot that shows pagerOn, from 0; -1 when none or several do.
    static int LitDot() {
        GameObject* pager = Object("PagerInfo");
        int lit = -1;
        for (int i = 0; i < pager->ChildCount(); ++i) {
            if (pager->GetChild(i)->GetComponent<Platform::Image>()->sprite == View().pagerOn) {
                lit = lit == -1 ? i : -2;
            }
        }
        return lit < -1 ? -1 : lit;
    }

    // The open dialog's message, title and button texts; empty when none is open.
    static std::string DialogMessage() { return DialogProbe::Message(View().OpenDialog()); }
    static std::string DialogTitle() { return DialogProbe::Title(View().OpenDialog()); }
    static std::vector<std::string> DialogButtons() { return DialogProbe::Buttons(View().OpenDialog()); }
    // Taps the open dialog's button with that text.
    void TapDialogButton(const std::string& text) {
        Tap(DialogProbe::ButtonCentre(View().OpenDialog(), text));
    }
    static std::string UiText(const std::string& key, LanguageCode lang) {
        return Localization::GetText(key, lang);
    }

    // A touch that goes down and up at `at` (root pixels), one frame each.
    void Tap(Platform::Vector2 at) {
        input.PushPointer(Platform::InputEventType::PointerDown, at, 0, true);
        Frames(1);
        input.PushPointer(Platform::InputEventType::PointerUp, at, 0, true);
        Frames(1);
    }
    void Tap(GameObject& object) { Tap(object.Transform().WorldRect().center()); }
    void TapButton(const std::string& name) { Tap(*Object(name)); }
    // A 400-pixel swipe along the bottom edge (Left shows the next page), or up or down the left edge.
    void Swipe(SlideDirection direction) {
        Platform::Vector2 from{680, 30}, to{280, 30};
        if (direction == SlideDirection::Right) {
            std::swap(from, to);
        } else if (direction == SlideDirection::Upper || direction == SlideDirection::Down) {
            from = {10, 60};
            to = {10, 460};
            if (direction == SlideDirection::Down) {
                std::swap(from, to);
            }
        }
        input.PushPointer(Platform::InputEventType::PointerDown, from, 0, true);
        Frames(1);
        input.PushPointer(Platform::InputEventType::PointerMove, to, 0, true);
        Frames(1);
        input.PushPointer(Platform::InputEventType::PointerUp, to, 0, true);
        Frames(1);
    }

    Platform::ScriptedInputBackend input;
};

}  // namespace Quenbrook::Testing
