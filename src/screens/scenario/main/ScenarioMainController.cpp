// The scenario screen's set-up, the start of a chapter behind its opening and loading screen, taps, swipes
// and the screens laid over this one.
#include "screens/scenario/main/ScenarioMainController.h"

#include <chrono>

#include "app/DebugUtil.h"
#include "app/SceneManager.h"
#include "app/input/InputManager.h"
#include "app/localization/Localization.h"
#include "data/UserData.h"
#include "engine/NovelException.h"
#include "engine/NovelSaves.h"
#include "engine/ScenarioScreenFlags.h"
#include "engine/layer/Character.h"
#include "engine/layer/LayerManager.h"
#include "engine/layer/LayerPictures.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Tween.h"
#include "platform/object/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/scenario/main/ScenarioDesktopInput.h"
#include "screens/scenario/opening/ScenarioEndingController.h"
#include "screens/scenario/opening/ScenarioOpeningController.h"

namespace {

using namespace Quenbrook::Platform;
namespace NE = Quenbrook::NovelEngine;
using Quenbrook::LanguageCode;

Text* TextUnder(GameObject* object) {
    return object ? object->GetComponentInChildren<Text>(true) : nullptr;
}

}  // namespace

ScenarioMainController::ScenarioMainController() = default;

ScenarioMainController::~ScenarioMainController() {
    // OnLeave sets the id to 0 once it has unsubscribed, so this acts only when the screen goes
    // without it.
    if (sceneUnloadedSubscription_ != 0) {
        SceneLoader::sceneUnloaded.Unsubscribe(sceneUnloadedSubscription_);
    }
}

void ScenarioMainController::Initialize() {
    // The interface stays hidden through the name entry, opening and loading; PlayAtLine shows it.
    view->HideUI();
    BindButtons();
    for (const char* name : {"NovelEngine.NamePlate", "NovelEngine.TextBox"}) {
        if (Text* text = TextUnder(Find(name))) {
            text->SetText("");
        }
    }
    BindTapScreen();
    SubscribeSwipe();
    if (GameObject* debug = Find("DebugCanvas")) {
        debug->SetActive(false);
    }
    // This event reports other scenes' unloading as well as this screen's own, so OnSceneUnloaded
    // has to sort them by name.
    sceneUnloadedSubscription_ =
        SceneLoader::sceneUnloaded.Subscribe([this](void*, const SceneEventArgs& args) {
            if (args.scene) {
                OnSceneUnloaded(*args.scene);
            }
        });
    unloadHandler.Subscribe([this](void*, const EventArgs&) { OnLeave(); });

    auto& keys = view->gameObject().AddComponent<ScenarioDesktopInput>();
    // Asked every frame before a key acts; while it answers false, only the end of a held
    // fast-forward still gets through.
    keys.accepts = [this] { return AcceptsKeys(); };
    keys.tap = [this] { Tap(); };
    keys.back = [this] { Back(); };
    keys.backlog = [this] { OnLogButton(); };
    keys.holdForward = [this](bool held) { HoldForward(held); };
}

void ScenarioMainController::BindButtons() {
    using Handler = void (ScenarioMainController::*)();
    // Every name here must exist in the scene with a Button on it: the first one that doesn't ends
    // the set-up with an exception.
    const std::initializer_list<std::pair<const char*, Handler>> buttons = {
        {"LanguageButton", &ScenarioMainController::OnSwitchLanguage},
        {"ConfigButton", &ScenarioMainController::OnConfigButton},
        {"HomeButton", &ScenarioMainController::OnHomeButton},
        {"ForwardButton", &ScenarioMainController::OnForwardButton},
        {"RewindButton", &ScenarioMainController::OnRewindButton},
        {"AutoButton", &ScenarioMainController::OnAutoButton},
        {"SaveButton", &ScenarioMainController::OnSaveButton},
        {"LoadButton", &ScenarioMainController::OnLoadButton},
        {"LogButton", &ScenarioMainController::OnLogButton},
    };
    for (const auto& [name, handler] : buttons) {
        GameObject* object = Find(name);
        Button* button = object ? object->GetComponent<Button>() : nullptr;
        if (!button) {
            throw Quenbrook::ScriptDataException(std::string("object not found. name = ") + name);
        }
        // The member pointer is captured by value because the table is gone by the time a click
        // comes.
        button->onClick.AddListener([this, handler] { (this->*handler)(); });
    }
}

void ScenarioMainController::BindTapScreen() {
    GameObject* tap = Find("TapScreen");
    if (!tap) {
        throw Quenbrook::ScriptDataException("object not found. name = TapScreen");
    }
    EventTrigger* trigger = tap->GetComponent<EventTrigger>();
    if (!trigger) {
        trigger = &tap->AddComponent<EventTrigger>();
    }
    // Only remembers where the touch began; OnUpClick measures the distance from it to tell a tap
    // from a drag.
    trigger->AddListener(EventTriggerType::PointerDown,
                         [this](PointerEventData& data) { startPos = data.position; });
    trigger->AddListener(EventTriggerType::PointerUp, [this](PointerEventData& data) { OnUpClick(data); });
}

// The input manager outlives the screen until the next scene's start resets its handlers: a swipe
// between the two must not reach a controller that is gone.
void ScenarioMainController::SubscribeSwipe() {
    Quenbrook::InputManager::AddSwipeEvent(
        [this, alive = std::weak_ptr<char>(alive_)](void* sender, const Quenbrook::SlideEventArgs& args) {
            if (!alive.expired()) {
                OnSwipe(sender, args);
            }
        });
}

void ScenarioMainController::Start() {
    if (!UserData::global.userName.empty()) {
        Play();
        return;
    }
    // The chapter starts when the name entry closes (OnSceneUnloaded).
    if (!LoadIfExists("Name", false, LoadMode::Additive)) {
        Play();
    }
}

void ScenarioMainController::Play() {
    for (const char* name : {"NovelEngine.NamePlate", "NovelEngine.TextBox"}) {
        if (Text* text = TextUnder(Find(name))) {
            text->SetText("");
        }
    }
    view->HideUI();
    try {
        // When loading throws, the error is shown and the method ends: neither the opening nor the
        // preload runs on missing data.
        ScenarioMainModel::LoadScenario();
    } catch (const std::exception& error) {
        DebugUtil::LogError(error.what());
        ShowScriptError(error, -1);
        return;
    }
    ending_.reset();
    // A nonzero line means the chapter is entered part of the way through, so its opening is
    // passed over.
    if (ScenarioMainModel::scenarioLine != 0) {
        DoPreload();
        return;
    }
    // Stored in the member before Start is called, because the opening has to live until its
    // callback runs DoPreload, and OnLeave can drop it earlier.
    opening_ = std::make_unique<ScenarioOpeningController>(
        ScenarioMainModel::charId, ScenarioMainModel::storyId, ScenarioMainModel::scenarioId, this,
        Find("LayerCanvas3"), [this] { DoPreload(); });
    try {
        opening_->Start();
    } catch (const std::exception& error) {
        // The chapter can be read without its card.
        DebugUtil::LogError(std::string("the chapter's opening failed: ") + error.what());
        DoPreload();
    }
}

void ScenarioMainController::DoPreload() {
    // Layers left by an earlier run go before the loading screen comes up.
    if (NE::LayerManager::Exists()) {
        NE::LayerManager::Remove();
    }
    view->ShowLoading(
        ScenarioMainModel::scenarioData,
        [this](void* sender, const NE::PreloadCompleteEventArgs& args) { OnPreloadComplete(sender, args); });
}

void ScenarioMainController::OnPreloadComplete(void*, const NE::PreloadCompleteEventArgs&) {
    view->HideLoading();
    PlayAtLine(ScenarioMainModel::scenarioLine);
}

// Each shared pointer collected here is one more owner of its picture, so the picture outlives the
// Image that showed it. The result is empty when the canvas isn't there.
std::vector<std::shared_ptr<Sprite>> ScenarioMainController::ShownPictures() {
    std::vector<std::shared_ptr<Sprite>> shown;
    if (GameObject* surface = Find("NovelEngine.Canvas")) {
        for (Image* image : surface->GetComponentsInChildren<Image>(true)) {
            if (image->sprite) {
                shown.push_back(image->sprite);
            }
        }
    }
    return shown;
}

NE::NovelManagerArgs ScenarioMainController::BuildArgs() {
    NE::NovelManagerArgs args;
    args.charId = ScenarioMainModel::charId;
    args.storyId = ScenarioMainModel::storyId;
    args.scenarioId = ScenarioMainModel::scenarioId;
    args.scenarioData = ScenarioMainModel::scenarioData;
    args.scenarioSource = ScenarioMainModel::scenarioSource;
    args.onPlayComplete = [this](void* sender, const EventArgs& e) { OnPlayComplete(sender, e); };
    args.onStopAutoPlay = [this](void* sender, const EventArgs&) { OnStopAutoPlay(sender); };
    // The weak pointer is tested before `this` is used: an error that arrives after the controller
    // is gone is only logged.
    args.onError = [this, alive = std::weak_ptr<char>(alive_)](const std::exception& error) {
        if (!alive.expired()) {
            OnLineFailed(error);
        } else {
            DebugUtil::LogError("ScenarioMain : " + NE::DescribeError(error));
        }
    };
    // The interpreter may outlive this screen's objects by a frame: the view is found by id.
    const Ref<ScenarioMainView> screen(view);
    args.showBranchMenu = [screen](const std::string& id, const std::vector<std::string>& labels,
                                   const std::vector<std::string>& texts) {
        if (ScenarioMainView* live = screen.Get()) {
            live->ShowBranchMenu(id, labels, texts);
        }
    };
    args.hideBranchMenu = [screen] {
        if (ScenarioMainView* live = screen.Get()) {
            live->HideBranchMenu();
        }
    };
    args.showUIFrame = [screen](bool show) {
        if (ScenarioMainView* live = screen.Get()) {
            live->ShowUIFrame(show);
        }
    };
    args.showNameScreen = [screen] {
        if (ScenarioMainView* live = screen.Get()) {
            live->ShowNameScreen();
        }
    };
    // A pointer into the live game's record, not a copy, so that record must stay in place while
    // the interpreter runs.
    args.userData = &NE::NovelSaves::Current().LiveGame().Character(ScenarioMainModel::charId);
    args.parentCanvas = {Find("NovelEngine.Canvas"), Find("LayerCanvas2")};
    args.nameBakground = Find("NovelEngine.NameBackground");
    args.namePlate = TextUnder(Find("NovelEngine.NamePlate"));
    args.messageBox = TextUnder(Find("NovelEngine.TextBox"));
    args.restoreMethod = {{"キャラクター表示", &NE::Character::Restore},
                          {"キャラクター更新", &NE::Character::Update}};
    return args;
}

void ScenarioMainController::PlayAtLine(int line) {
    const auto start = std::chrono::steady_clock::now();
    view->ShowUI();
    view->ShowUIFrame(true);
    // Movements still running belong to the state about to be replaced and must not go on into the
    // rebuilt screen.
    Tween::CancelAll();
    // Assigned anew at each start, so a replay replaces the previous handler.
    view->onSelectBranch = [this](const std::string& branchId, int selectId, const std::string& label) {
        Guarded([&] { NE::NovelManager::SelectBranchMenu(branchId, selectId, label); });
    };
    Guarded([&] {
        // A replay shows mostly what is on screen now: the pictures are kept through the rebuild, so the
        // restore takes them as they are instead of reading and decoding them again.
        std::vector<std::shared_ptr<Sprite>> shown = ShownPictures();
        NE::NovelManager::Initialize(BuildArgs());
        if (line > 0) {
            NE::NovelManager::Skip(line);
            NE::NovelManager::Restore();
        }
        // Only after Restore has taken what it needs; released earlier, the pictures would have to
        // be read again.
        for (std::shared_ptr<Sprite>& picture : shown) {
            NE::LayerPictures::Release(picture);  // the ones the restored screen does not show go now
        }
        if (line <= 0) {
            // The interpreter's start clears the frame; a chapter begins with it shown, as its record says.
            view->ShowUIFrame(NE::NovelManager::GetContext()->current.showUI);
        }
        // A replay also comes through here, and a second handler would answer the same swipe
        // twice.
        if (!Quenbrook::InputManager::I().slideEvent) {
            SubscribeSwipe();
        }
        DebugUtil::Log("elapsed time = " + DebugUtil::ElapsedMilliseconds(start) + "ms",
                       "ScenarioController::PlayAtLine");
        // Last in the guarded block, so an exception in any step above keeps a half-built chapter
        // from starting.
        NE::NovelManager::Play();
    });
}

void ScenarioMainController::OnUpClick(PointerEventData& data) {
    endPos = data.position;
    // A release at exactly TAP_DISTANCE still counts as a tap; anything further is left to the
    // swipe handling.
    if ((endPos - startPos).Length() > TAP_DISTANCE) {
        return;
    }
    Guarded([] { NE::NovelManager::DoNext(); });
}

void ScenarioMainController::OnSwipe(void*, const Quenbrook::SlideEventArgs& args) {
    // Swipes act only in normal play, while the view allows them, and not in the frame in which
    // the view already took the touch for itself.
    if (!IsNormalPlay() || !view->isSwipe || view->touchTakenFrame == Time::frameCount) {
        return;
    }
    switch (args.direction) {
        case Quenbrook::SlideDirection::Upper:
            OnLogButton();
            break;
        case Quenbrook::SlideDirection::Right:
            OnForwardButton();
            break;
        case Quenbrook::SlideDirection::Down:
            OnConfigButton();
            break;
        case Quenbrook::SlideDirection::Left:
            OnRewindButton();
            break;
        default:
            break;
    }
}

void ScenarioMainController::OnSceneUnloaded(Scene& scene) {
    const std::string& name = scene.name();
    if (name == SCENE_NAME) {
        return;  // the screen itself: OnLeave
    }
    const auto main = static_cast<LanguageCode>(UserData::global.mainLanguage);
    // The main language may have changed in the options, and the text may have been switched to
    // another one before. The view, the stored current language and a running interpreter are all
    // brought to the main language together.
    if (name == "Option") {
        ScenarioMainModel::unloadFlg = true;
        view->InitView(main);
        UserData::global.currentLanguage = UserData::global.mainLanguage;
        if (NE::NovelManager::GetContext() != nullptr) {
            Guarded([main] { NE::NovelManager::ChangeLanguage(main); });
        }
    } else if (name == "SaveLoad") {
        NE::Context* context = NE::NovelManager::GetContext();
        // If the chapter had already ended, closing the save screen moves on to what follows it;
        // in the middle of a chapter play simply stays where it was.
        if (context != nullptr && context->isComplete()) {
            Guarded([this] { DoNextAction(); });
        }
    } else if (name == "ScenarioLog") {
        // -1 means the backlog was closed without a choice. 0 is a real choice and replays from
        // the beginning.
        if (NE::ScenarioScreenFlags::backlogJumpLine != -1) {
            PlayAtLine(NE::ScenarioScreenFlags::backlogJumpLine);
        }
    } else if (name == "Name") {
        // Without a context this was the entry asked for by Start, and the chapter begins now.
        // With one, the script itself opened the name screen and the running chapter must not be
        // restarted.
        if (NE::NovelManager::GetContext() == nullptr) {
            Play();
        }
    }
    // Reset drops the swipe handlers, this screen's too, so the subscription has to follow it,
    // including after a replay that has just subscribed.
    Quenbrook::InputManager::Reset();
    SubscribeSwipe();
}

void ScenarioMainController::OnLeave() {
    // Unsubscribed first, so that scenes unloaded from here on no longer reach a screen being
    // taken down.
    if (sceneUnloadedSubscription_ != 0) {
        SceneLoader::sceneUnloaded.Unsubscribe(sceneUnloadedSubscription_);
        sceneUnloadedSubscription_ = 0;
    }
    opening_.reset();
    ending_.reset();
    // The player can leave before any interpreter was built, for example during the opening.
    if (NE::NovelManager::Exists()) {
        NE::NovelManager::Release();
        NE::NovelManager::Destroy();
    }
}

bool ScenarioMainController::IsNormalPlay() const {
    // The tests run from left to right: the play mode is asked for only once an interpreter and
    // its context are known to exist.
    return NE::NovelManager::Exists() && NE::NovelManager::GetContext() != nullptr &&
           NE::NovelManager::GetPlayMode() == NE::PlayMode::NORMAL;
}

bool ScenarioMainController::CurrentIsText() const {
    const NE::AbstractCommand* command = NE::NovelManager::CurrentCommand();
    // A search within the keyword, so "テキスト2" counts as well as "テキスト". With no current command
    // the answer is false.
    return command != nullptr && command->Keyword().find("テキスト") != std::string::npos;
}

bool ScenarioMainController::LoadIfExists(const std::string& sceneName, bool fade, LoadMode mode,
                                          const std::function<void()>& prepare) {
    // Tested before `prepare`, so nothing is changed for a scene that can't open. The false result
    // lets the caller go on by itself, as Start does.
    if (!SceneLoader::Exists(sceneName)) {
        Log::Error("scene not found. name = " + sceneName);
        return false;
    }
    if (prepare) {
        prepare();
    }
    Quenbrook::SceneManager::LoadScene(sceneName, fade, mode);
    return true;
}
