// The gallery screens on the built demo content with the downloaded archives in place, played with
// scripted touches.
#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/SceneManager.h"
#include "app/input/InputManager.h"
#include "app/localization/TextAssets.h"
#include "assets/AppConfig.h"
#include "platform/archive/ArchiveAssets.h"
#include "platform/engine/InputBackend.h"
#include "platform/object/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/ScreenTestSupport.h"
#include "screens/menu/gallery/GalleryModel.h"
#include "screens/menu/gallery/GalleryThumbnailModel.h"
#include "screens/menu/gallery/GalleryView.h"
#include "support/ServerArchives.h"

namespace Quenbrook::Testing {

class GalleryTest : public ScreenTest {
  protected:
    using GameObject = Platform::GameObject;

    void SetUp() override {
        ScreenTest::SetUp();
        ResetModels();
        CopyDownloadedArchives();
        options.input = &input;
        Open();
        UserData::global.character = {};
    }
    void TearDown() override {
        Text::TextAssets::ResetReader();
        ResetModels();
        ScreenTest::TearDown();
    }
    static void ResetModels() {
        GalleryModel::charId = 0;
        GalleryModel::pageId = 0;
        GalleryModel::fromHome = false;
        GalleryModel::characterHomeCharId = nullptr;
        GalleryThumbnailModel::charId = 0;
        GalleryThumbnailModel::charThumbnail.clear();
        GalleryThumbnailModel::buttonFlg = true;
        SceneManager::fromScene.clear();
    }

    // What the download puts in the archive folder: every archive of the asset server.
    void CopyDownloadedArchives() const { CopyServerArchives(temp.Path() / "data" / "AssetBundles", false); }
    std::filesystem::path ArchiveFile(const std::string& name) const {
        return temp.Path() / "data" / "AssetBundles" / name;
    }

    // The gallery list of `charId` replaced by `lines` (tab-separated, as the table file holds them); the
    // other tables stay those of the archive.
    static void ReplaceGalleryList(int charId, std::string lines) {
        char name[16];
        std::snprintf(name, sizeof name, "gallery_%02d", charId);
        Text::TextAssets::SetReader(
            [table = std::string(name), lines = std::move(lines)](
                const std::string& bundle, const std::string& asset) -> std::optional<std::string> {
                if (bundle == "data" && asset == table) {
                    return lines;
                }
                if (!AssetBundleManager::Contains(bundle, asset)) {
                    return std::nullopt;
                }
                return AssetBundleManager::LoadAsset<Platform::TextAsset>(bundle, asset)->text;
            });
    }
    // A gallery list of `stills` stills of character 1 with one variant each.
    static std::string StillList(int stills) {
        std::string lines = "# character id, still number, variant\n";
        for (int i = 1; i <= stills; ++i) {
            char line[32];
            std::snprintf(line, sizeof line, "001\t%02d\t01\n", i);
            lines += line;
        }
        return lines;
    }

    // The stills recorded as seen, per character, as the still command stores them ("02_01").
    static void Seen(int charId, const std::vector<std::string>& stored) {
        NovelEngine::Data::CharacterGlobalData record(charId);
        for (const std::string& id : stored) {
            record.AddSteel(id);
        }
        if (auto* existing = UserData::global.character.Find(charId)) {
            *existing = record;
        } else {
            UserData::global.character.TryAdd(charId, record);
        }
    }

    // Loads the gallery without a fade and runs until it has built its pages.
    void OpenGallery(int charId, bool fromHome = false) {
        GalleryModel::charId = charId;
        GalleryModel::fromHome = fromHome;
        SceneManager::LoadScene("Gallery", false, Platform::LoadMode::Single);
        Frames(3);
    }
    // Runs until every waiting thumbnail has its picture.
    void LoadAllThumbnails() {
        for (int i = 0; i < 100 && View().Thumbnails().Waiting() > 0; ++i) {
            Frames(1);
        }
    }
    // A scene change with the fade: to black, the load, back to clear, the new screen started.
    void WaitForSceneChange() { Advance(2 * SceneManager::FADE_TIME + 0.3); }
    // A page move runs 0.8 s.
    void WaitForMove() { Advance(GalleryView::MOVE_SECONDS + 0.1); }

    static Platform::Scene* Scene(const std::string& name) {
        return Platform::SceneLoader::GetSceneByName(name);
    }
    static bool IsOpen(const std::string& name) {
        Platform::Scene* scene = Scene(name);
        return scene && scene->IsLoaded();
    }
    static GameObject* Object(const std::string& scene, const std::string& path) {
        return Scene(scene)->FindObject(path);
    }
    static GameObject* GalleryObject(const std::string& path) {
        return Object("Gallery", "MainCanvas/" + path);
    }
    static GalleryView& View() {
        return *Scene("Gallery")->FindObject("MainScript")->GetComponent<GalleryView>();
    }
    static GameObject& Strip() { return *GalleryObject("FixPanel"); }
    static GameObject* Thumbnail(int page, const std::string& id) {
        return Strip().Find("thumb" + std::to_string(page) + "/" + id);
    }
    static std::string CountText(GameObject& thumbnail) {
        return thumbnail.Find("CollectText")->GetComponent<Platform::Text>()->text;
    }
    // Names of the page's thumbnails in grid order.
    static std::vector<std::string> PageIds(int page) {
        std::vector<std::string> ids;
        GameObject* panel = Strip().Find("thumb" + std::to_string(page));
        for (int i = 0; panel && i < panel->ChildCount(); ++i) {
            ids.push_back(panel->GetChild(i)->name);
        }
        return ids;
    }
    static int PageCount() {
        int pages = 0;
        while (Strip().Find("thumb" + std::to_string(pages))) {
            ++pages;
        }
        return pages;
    }
    // The page dot that shows pagerOn, from 0; -1 when none or several do.
    static int LitDot() {
        GameObject* pager = GalleryObject("PagerInfo");
        int lit = -1;
        for (int i = 0; i < pager->ChildCount(); ++i) {
            if (pager->GetChild(i)->GetComponent<Platform::Image>()->sprite == View().pagerOn) {
                lit = lit == -1 ? i : -2;
            }
        }
        return lit < -1 ? -1 : lit;
    }

    // A touch that goes down and up at `at` (root pixels), one frame each.
    void Tap(Platform::Vector2 at) {
        input.PushPointer(Platform::InputEventType::PointerDown, at, 0, true);
        Frames(1);
        input.PushPointer(Platform::InputEventType::PointerUp, at, 0, true);
        Frames(1);
    }
    void Tap(GameObject& object) { Tap(object.Transform().WorldRect().center()); }
    // A finger that goes down at `from` and lifts at `to`.
    void Slide(Platform::Vector2 from, Platform::Vector2 to) {
        input.PushPointer(Platform::InputEventType::PointerDown, from, 0, true);
        Frames(1);
        input.PushPointer(Platform::InputEventType::PointerMove, to, 0, true);
        Frames(1);
        input.PushPointer(Platform::InputEventType::PointerUp, to, 0, true);
        Frames(1);
    }
    // A 400-pixel swipe across the middle of the screen; Left shows the next page.
    void Swipe(SlideDirection direction) {
        const float sign = direction == SlideDirection::Left ? -1.0f : 1.0f;
        Slide({480 - sign * 200, 300}, {480 + sign * 200, 300});
    }

    Platform::ScriptedInputBackend input;
};

}  // namespace Quenbrook::Testing
