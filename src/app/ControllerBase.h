// The base of every screen's controller: its scene, model and view, its unload event and its archives.
#pragma once

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/ModelBase.h"
#include "app/ViewBase.h"
#include "platform/core/Event.h"
#include "platform/object/GameObject.h"

namespace Quenbrook::Platform {
class GameObject;
class Scene;
}  // namespace Quenbrook::Platform

namespace Quenbrook {

// The part of every controller that does not depend on its model and view types; the scene entry holds
// controllers through it. Main thread only.
class ControllerCore {
  public:
    // Subscribes UnloadScene to the engine's scene-unloaded notification.
    ControllerCore();
    virtual ~ControllerCore();
    ControllerCore(const ControllerCore&) = delete;
    ControllerCore& operator=(const ControllerCore&) = delete;

    Platform::Scene* scene = nullptr;
    // Raised (sender: the controller) when the controller's scene is unloaded.
    Platform::Event<Platform::EventArgs> unloadHandler;
    // Archives closed, with what was loaded from them, when the scene is unloaded.
    std::vector<std::string> relationAssetBundles;
    // The class name the screen table created it under ("TitleController").
    std::string className;

    virtual void Initialize() {}
    virtual void Start() {}

    // relationAssetBundles = [the view's assetBundleName].
    void InitializeInternal();
    // The first object of that name in the controller's own scene; null when none.
    Platform::GameObject* Find(const std::string& objectName) const;
    // Reacts only to the unloading of the scene named after the class (className without "Controller"):
    // unsubscribes, raises unloadHandler and closes the archives.
    void UnloadScene(Platform::Scene& unloaded);
    void UnloadAsset();

    // Sets model and view through the base types; throws GeneralException when they are not the types the
    // controller was written for.
    virtual void Bind(ModelBase* model, ViewBase* view) = 0;
    virtual ModelBase* BaseModel() const = 0;
    virtual ViewBase* BaseView() const = 0;

    bool IsSubscribed() const { return subscription_ != 0; }

    // The scene entry hands a controller over here when its object goes, so that the controller lives
    // until its scene's unload notification has reached it; it is freed right after.
    // The model goes with it, so that the unload handlers can still read it.
    static void KeepUntilUnloaded(std::unique_ptr<ControllerCore> controller,
                                  std::unique_ptr<ModelBase> model);
    static size_t KeptCount();

  private:
    void Unsubscribe();
    int subscription_ = 0;
    std::unique_ptr<ModelBase> keptModel_;
};

template <class T1, class T2>
class ControllerBase : public ControllerCore {
  public:
    using TModel = T1;
    using TView = T2;

    ControllerBase() = default;
    ControllerBase(Platform::Scene* ownScene, TModel* ownModel, TView* ownView) {
        scene = ownScene;
        model = ownModel;
        view = ownView;
    }

    TModel* model = nullptr;
    TView* view = nullptr;

    void Bind(ModelBase* baseModel, ViewBase* baseView) override {
        model = dynamic_cast<TModel*>(baseModel);
        view = dynamic_cast<TView*>(baseView);
        if ((baseModel && !model) || (baseView && !view)) {
            ThrowMismatch();
        }
    }
    ModelBase* BaseModel() const override { return model; }
    ViewBase* BaseView() const override { return view; }

  private:
    [[noreturn]] void ThrowMismatch() const;
};

[[noreturn]] void ThrowControllerTypeMismatch(const std::string& className);

template <class T1, class T2>
void ControllerBase<T1, T2>::ThrowMismatch() const {
    ThrowControllerTypeMismatch(className);
}

}  // namespace Quenbrook
