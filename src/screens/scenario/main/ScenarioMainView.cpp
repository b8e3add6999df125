// The scenario screen's view: set-up, the menu, hiding the interface, the frame and the overlays.
#include "screens/scenario/main/ScenarioMainView.h"

#include "app/SceneManager.h"
#include "app/SceneObjectUtil.h"
#include "assets/AssetBundleManager.h"
#include "platform/archive/SpriteFromAsset.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Tween.h"
#include "platform/object/GameObject.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/scenario/main/FavoriteAnimation.h"

namespace {

using namespace Quenbrook::Platform;
using Quenbrook::ViewAssetType;
namespace NE = Quenbrook::NovelEngine;

// The objects of the interface frame that "UI表示" and "UI非表示" show and hide.
constexpr std::array<const char*, 5> FRAME_OBJECTS = {"MessageBackground", "NovelEngine.NameBackground",
                                                      "LanguageButton", "HideButton", "MenuButton"};

// The interpreter's existence is asked first, so context and mode are queried only when there is
// one.
bool NormalPlay() {
    return NE::NovelManager::Exists() && NE::NovelManager::GetContext() != nullptr &&
           NE::NovelManager::GetPlayMode() == NE::PlayMode::NORMAL;
}

std::shared_ptr<Sprite> CommonSprite(const std::string& name) {
    return SpriteFromAsset(
        *Quenbrook::AssetBundleManager::LoadAsset<SpriteAsset>(ScenarioMainView::COMMON_BUNDLE, name));
}

}  // namespace

ScenarioMainView::ScenarioMainView() {
    std::vector<ViewItem> items;
    for (const char* button :
         {"RewindButton", "ForwardButton", "AutoButton", "ConfigButton", "LogButton", "SaveButton",
          "LoadButton", "HomeButton", "LanguageButton", "HideButton", "MenuButton"}) {
        items.emplace_back(button, ViewAssetType::Button, BUNDLE, true);
    }
    SetViewItems(std::move(items));
}

// Throws instead of returning null, so a scene that lacks an object fails during Initialize with
// the object's name rather than later at a null pointer.
GameObject& ScenarioMainView::Require(const std::string& objectName) const {
    GameObject* object = Find(objectName);
    if (!object) {
        throw Quenbrook::ScriptDataException("object not found. name = " + objectName);
    }
    return *object;
}

void ScenarioMainView::Initialize() {
    mainCanvas = &Require("NovelEngine.Canvas");
    menuCanvas = &Require("MenuCanvas");
    UICanvas = &Require("UICanvas");
    branchCanvas = &Require("BranchCanvas");
    loadingCanvas = &Require("LoadingCanvas");
    forwardAnimation = &Require("ForwardAnimation");
    rewindAnimation = &Require("RewindAnimation");
    favoriteAnimation = &Require("FavoriteAnimation");
    autoPlayImage = &Require("AutoPlayImage");
    menu_ = &Require("Menu");
    loadingText_ = &Require("LoadingText");
    // Searched for under the branch canvas, so a Panel elsewhere in the scene is not picked up.
    GameObject* panel = branchCanvas.Get()->Find("Panel");
    if (!panel) {
        throw Quenbrook::ScriptDataException("object not found. name = Panel");
    }
    branchPanel_ = panel;
    for (const ObjectRef& off :
         {branchCanvas, loadingCanvas, forwardAnimation, rewindAnimation, favoriteAnimation, autoPlayImage}) {
        off.Get()->SetActive(false);
    }
    // Optional, unlike the objects above: without the component no listener is added and set-up
    // goes on.
    if (auto* effect = favoriteAnimation.Get()->GetComponent<FavoriteAnimation>()) {
        favoriteSubscription_ =
            effect->OnComplete.AddListener([this](const std::string& value) { OnAnimationComplete(value); });
    }
    autoPlaySprites = {CommonSprite("front01"), CommonSprite("front02")};
    for (const auto& [name, action] :
         std::initializer_list<std::pair<const char*, void (ScenarioMainView::*)()>>{
             {"MenuButton", &ScenarioMainView::OpenMenu}, {"HideButton", &ScenarioMainView::HideUI}}) {
        Button* button = Require(name).GetComponent<Button>();
        if (!button) {
            throw Quenbrook::ScriptDataException(std::string("object not found. name = ") + name);
        }
        // The member pointer is copied into the handler, which runs long after the list it came
        // from is gone.
        button->onClick.AddListener([this, action] { (this->*action)(); });
    }
    // The closed position, taken before any slide has moved the menu; CloseMenu puts the menu back
    // here.
    menuPos = menu_.Get()->Transform().localPosition();
    for (const char* name : FRAME_OBJECTS) {
        uiObjects[name] = &Require(name);
    }
    GameObject& nameBackground = Require("NovelEngine.NameBackground");
    if (auto* image = nameBackground.GetComponent<Image>()) {
        // Alpha 0 makes the name background invisible while its object stays active. ShowUIFrame
        // switches only the active state and leaves this colour alone.
        image->color = {0, 0, 0, 0};
    }
    if (auto* text = Require("NovelEngine.NamePlate").GetComponentInChildren<Text>(true)) {
        text->color = {0, 0, 0, 0};
    }
}

void ScenarioMainView::OnDestroy() {
    // The slide's callbacks use this view, so they must not run after it is gone. The loop below
    // also cancels tweens tracked by id, where 0 means none.
    Tween::CancelAllOf(this);
    for (int id : {tweenId, menuTweenId, autoPlayTweenid}) {
        if (id != 0) {
            Tween::Cancel(id);
        }
    }
}

void ScenarioMainView::OpenMenu() {
    if (menuStatus != MenuStatus::Close || !NormalPlay()) {
        return;
    }
    // Set at once, so a second press during the slide is refused by the check above.
    menuStatus = MenuStatus::PrepareOpen;
    ShowLayerScreen(LayerScreen::Background, screenColor, [this](PointerEventData&) { CloseMenu(); });
    // The slide holds a Ref and looks the object up at each step, so a menu destroyed in the
    // meantime is skipped.
    const Ref<GameObject> menu = menu_;
    const Vector3 from = menu_.Get()->Transform().localPosition();
    menuTweenId = Tween::Value(from.x, MENU_OPEN_X, MENU_SLIDE_SECONDS,
                               [menu, from](float x) {
                                   if (GameObject* object = menu.Get()) {
                                       object->Transform().SetLocalPosition({x, from.y, from.z});
                                   }
                               })
                      .SetEase(Ease::OutQuart)
                      .SetOwner(this)
                      .SetOnComplete([this] {
                          // The finished slide's id is dropped, so CloseMenu does not try to
                          // cancel it.
                          menuTweenId = 0;
                          menuStatus = MenuStatus::Open;
                      })
                      .id;
}

// Works from any menu state and jumps to the closed position without a slide. The running tween is
// cancelled first; otherwise it would move the menu out again and set the status to Open on
// completion.
void ScenarioMainView::CloseMenu() {
    if (menuTweenId != 0) {
        Tween::Cancel(menuTweenId);
        menuTweenId = 0;
    }
    if (GameObject* menu = menu_.Get()) {
        menu->Transform().SetLocalPosition(menuPos);
    }
    menuStatus = MenuStatus::Close;
    HideLayerScreen(LayerScreen::Background);
}

// Covers the screen with a transparent overlay, so a touch brings the interface back. The inactive
// UICanvas is what Tap and Back read as hidden.
void ScenarioMainView::HideUI() {
    UICanvas.Get()->SetActive(false);
    menuCanvas.Get()->SetActive(false);
    ShowLayerScreen(LayerScreen::Foreground, {0, 0, 0, 0}, [this](PointerEventData&) { ShowUI(); });
}

void ScenarioMainView::ShowUI() {
    UICanvas.Get()->SetActive(true);
    menuCanvas.Get()->SetActive(true);
    HideLayerScreen(LayerScreen::Foreground);
}

// Switches the single frame objects, not the canvas that HideUI turns off. The two are
// independent: ShowUI does not bring back a frame that was hidden here.
void ScenarioMainView::ShowUIFrame(bool flag) {
    for (auto& [name, object] : uiObjects) {
        if (GameObject* live = object.Get()) {
            live->SetActive(flag);
        }
    }
}

GameObject* ScenarioMainView::ShowLayerScreen(LayerScreen no, Color color, LayerHandler handler) {
    // Removes an overlay already on this layer, so a layer holds at most one and the new handler
    // replaces the old.
    HideLayerScreen(no);
    // The enum's value forms the object names: 2 gives "LayerCanvas2" as parent and "ScreenLayer2"
    // as overlay. The enum and the scene must therefore agree.
    const std::string number = std::to_string(static_cast<int>(no));
    GameObject& parent = Require("LayerCanvas" + number);
    LayerHandler taking;
    if (handler) {
        taking = [this, handler = std::move(handler)](PointerEventData& data) {
            // Recorded before the handler runs, so the frame is already marked as having used its
            // touch while the handler acts.
            touchTakenFrame = Time::frameCount;
            handler(data);
        };
    }
    GameObject* screen =
        Quenbrook::SceneManager::CreateLayerScreen("ScreenLayer" + number, &parent, color, std::move(taking));
    layerScreens[no] = screen;
    return screen;
}

void ScenarioMainView::HideLayerScreen(LayerScreen no) {
    auto found = layerScreens.find(no);
    if (found == layerScreens.end()) {
        return;
    }
    // At once: the overlay stops catching touches in this very frame (its own handler may be running).
    if (GameObject* screen = found->second.Get()) {
        GameObject::DestroyImmediate(screen);
    }
    layerScreens.erase(found);
}

// Asks for the live object rather than the map entry, since an overlay destroyed elsewhere leaves
// its entry behind.
bool ScenarioMainView::IsLayerScreenShown(LayerScreen no) const {
    return LayerScreenObject(no) != nullptr;
}

// Null both when the layer has no entry and when its object no longer exists.
GameObject* ScenarioMainView::LayerScreenObject(LayerScreen no) const {
    auto found = layerScreens.find(no);
    return found == layerScreens.end() ? nullptr : found->second.Get();
}

void ScenarioMainView::ShowNameScreen() {
    if (!SceneLoader::Exists("Name")) {
        Log::Error("scene not found. name = Name");
        return;
    }
    // Loaded additively, so this scene stays loaded beneath the name screen.
    Quenbrook::SceneManager::LoadScene("Name", false, Quenbrook::LoadMode::Additive);
}
