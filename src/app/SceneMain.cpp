// Building a screen from its scene's name.
#include "app/SceneMain.h"

#include <chrono>

#include "app/DebugUtil.h"
#include "app/SceneManager.h"
#include "app/SceneObjectUtil.h"
#include "app/ScreenClasses.h"
#include "app/effects/TapEffect.h"
#include "app/input/InputManager.h"
#include "data/UserData.h"
#include "platform/core/Errors.h"
#include "platform/object/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneLoader.h"

namespace {

using Quenbrook::Platform::GameObject;
constexpr std::string_view TAG = "SceneMain.Start";

std::string ElapsedLine(std::string_view what, DebugUtil::TimePoint start) {
    return std::string(what) + "elapsed time = " + DebugUtil::ElapsedMilliseconds(start) + "ms";
}

}  // namespace

// Builds the screen from classes named after the scene: "Title" leads to TitleModel, TitleView and
// TitleController. The order matters, because the view is initialised after the model and the
// controller is bound to both.
void SceneMain::Start() {
    // Set before anything can throw, so it stays true even when building the screen fails.
    built_ = true;
    // An optional hook that runs ahead of all other set-up, before the scene's name is even read.
    if (bootstrap) {
        bootstrap();
    }
    const Quenbrook::Platform::Scene& scene = *gameObject().scene;
    const std::string& sceneName = scene.name();
    Quenbrook::Platform::Log::Info("Load Scene : " + sceneName);
    Quenbrook::SceneManager::Instance();  // watches the back key from the first scene on
    Quenbrook::InputManager::Reset();
    Quenbrook::TapEffect::Initialize();

    const auto start = std::chrono::steady_clock::now();
    // Checked up front so that an unknown scene throws before a model or view is made.
    // BuildController relies on this check when it uses the lookup's result directly.
    if (!Quenbrook::ScreenClasses::FindController(sceneName + "Controller")) {
        throw Quenbrook::ScriptDataException("undefined controller. " + sceneName + "Controller");
    }
    // `step` is restarted for each stage, while `start` covers all three for the closing line.
    auto step = std::chrono::steady_clock::now();
    BuildModel(sceneName);
    DebugUtil::Log(ElapsedLine("model.Initialize : ", step), TAG);
    step = std::chrono::steady_clock::now();
    BuildView(sceneName);
    DebugUtil::Log(ElapsedLine("view.Initialize : ", step), TAG);
    step = std::chrono::steady_clock::now();
    BuildController(sceneName);
    DebugUtil::Log(ElapsedLine("controller.Initialize : ", step), TAG);
    DebugUtil::Log(ElapsedLine("", start), TAG);
}

void SceneMain::BuildModel(const std::string& sceneName) {
    const Quenbrook::ModelClass* modelClass = Quenbrook::ScreenClasses::FindModel(sceneName + "Model");
    // A model class is optional: a scene without one gets a NullModel, so the controller is always
    // bound to a real object.
    model_ = modelClass ? modelClass->create() : std::make_unique<Quenbrook::NullModel>();
    model_->Initialize();
}

void SceneMain::BuildView(const std::string& sceneName) {
    const std::string name = sceneName + "View";
    const Quenbrook::ViewClass* viewClass = Quenbrook::ScreenClasses::FindView(name);
    // The view is a component on this object and is destroyed with it; `view` only points to it.
    // Without a view class a NullView takes its place.
    view = viewClass ? &viewClass->add(gameObject()) : &gameObject().AddComponent<Quenbrook::NullView>();
    // The class name and the language are in place before Initialize runs, so the view's own
    // set-up can use them.
    view->className = viewClass ? name : "NullView";
    view->InitView(static_cast<Quenbrook::LanguageCode>(UserData::global.mainLanguage));
    view->Initialize();
}

void SceneMain::BuildController(const std::string& sceneName) {
    const std::string name = sceneName + "Controller";
    controller_ = Quenbrook::ScreenClasses::FindController(name)->create();
    controller_->className = name;
    controller_->scene = gameObject().scene;
    // The scene, model, view and archive list are set before Initialize, which can therefore use
    // them all. Bind throws when the model or view is not of the controller's types.
    controller_->Bind(model_.get(), view);
    controller_->InitializeInternal();
    controller_->Initialize();
}

void SceneMain::StartScene() {
    // Does nothing before the controller is built or after OnDestroy has handed it over.
    if (controller_) {
        controller_->Start();
    }
}

void SceneMain::OnDestroy() {
    // The view goes with this object; the model stays with the controller until its unload.
    if (controller_) {
        // Clears the controller's view pointer so that unload handlers cannot reach a destroyed
        // view. A null view passes Bind's type check, which only rejects non-null pointers of the
        // wrong type.
        controller_->Bind(model_.get(), nullptr);
    }
    // Both pointers are empty after the move. If the unload notification has already reached the
    // controller, it and the model are freed during this call.
    Quenbrook::ControllerCore::KeepUntilUnloaded(std::move(controller_), std::move(model_));
    view = nullptr;
}
