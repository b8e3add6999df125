// Controllers: scene-unload subscription, archives of the screen, keeping controllers until their unload.
#include "app/ControllerBase.h"

#include <algorithm>

#include "app/SceneObjectUtil.h"
#include "assets/AssetBundleManager.h"
#include "platform/core/Errors.h"
#include "platform/scene/SceneLoader.h"

namespace Quenbrook {

namespace {

// Heap-allocated and never freed, so that it is still there while statics are destroyed at exit.
std::vector<std::unique_ptr<ControllerCore>>& Kept() {
    static auto* kept = new std::vector<std::unique_ptr<ControllerCore>>();
    return *kept;
}

// Does nothing for a controller that is not in the kept list, such as one still owned by its scene
// entry.
void Release(ControllerCore* controller) {
    auto& kept = Kept();
    auto found =
        std::find_if(kept.begin(), kept.end(), [controller](const auto& c) { return c.get() == controller; });
    if (found != kept.end()) {
        // Moved out before the erase so that the controller is destroyed at the end of this block,
        // when the list is already consistent again.
        std::unique_ptr<ControllerCore> owned = std::move(*found);
        kept.erase(found);
    }
}

}  // namespace

ControllerCore::ControllerCore() {
    // The handler captures `this`, so the subscription must not outlive the controller; the
    // destructor ends it.
    subscription_ =
        Platform::SceneLoader::sceneUnloaded.Subscribe([this](void*, const Platform::SceneEventArgs& args) {
            if (args.scene) {
                UnloadScene(*args.scene);
            }
        });
}

ControllerCore::~ControllerCore() {
    Unsubscribe();
}

// Zero means "not subscribed", which makes a second call harmless: UnloadScene unsubscribes first
// and the destructor calls this again.
void ControllerCore::Unsubscribe() {
    if (subscription_ != 0) {
        Platform::SceneLoader::sceneUnloaded.Unsubscribe(subscription_);
        subscription_ = 0;
    }
}

void ControllerCore::InitializeInternal() {
    // Cleared first so that a repeated call does not list the archive twice. The name is copied,
    // so UnloadAsset still has it after the view is gone.
    relationAssetBundles.clear();
    if (ViewBase* view = BaseView()) {
        relationAssetBundles.push_back(view->assetBundleName());
    }
}

Platform::GameObject* ControllerCore::Find(const std::string& objectName) const {
    return scene ? SceneObjectUtil::Find(*scene, objectName) : nullptr;
}

void ControllerCore::UnloadScene(Platform::Scene& unloaded) {
    std::string screen = className;
    // "TitleController" becomes "Title", the 10 being the length of "Controller". A class name
    // without that word is compared unchanged.
    if (const size_t at = screen.rfind("Controller"); at != std::string::npos) {
        screen.erase(at, 10);
    }
    if (unloaded.name() != screen) {
        return;
    }
    // The handlers run before the archives are closed, so they can still use what was loaded from
    // them.
    Unsubscribe();
    unloadHandler.Invoke(this, Platform::EventArgs{});
    UnloadAsset();
    // Last: a controller kept for its unload is freed here, so nothing may touch `this` afterwards.
    Release(this);
}

void ControllerCore::UnloadAsset() {
    for (const std::string& name : relationAssetBundles) {
        AssetBundleManager::UnloadAssetBundle(name, true);
    }
}

void ControllerCore::KeepUntilUnloaded(std::unique_ptr<ControllerCore> controller,
                                       std::unique_ptr<ModelBase> model) {
    // An unsubscribed controller would never get the notification that frees it, so it is not
    // kept: it and its model are destroyed on return.
    if (controller && controller->IsSubscribed()) {
        controller->keptModel_ = std::move(model);
        Kept().push_back(std::move(controller));
    }
}

size_t ControllerCore::KeptCount() {
    return Kept().size();
}

void ThrowControllerTypeMismatch(const std::string& className) {
    throw GeneralException("the model or view does not fit the controller. controller = " + className);
}

}  // namespace Quenbrook
