// The entry component of every scene (on its root object "MainScript"): builds the screen's model, view
// and controller by name when the scene starts.
#pragma once

#include <functional>
#include <memory>

#include "app/ControllerBase.h"
#include "app/ModelBase.h"
#include "app/ViewBase.h"
#include "platform/object/Component.h"

class SceneMain : public Quenbrook::Platform::Component {
  public:
    // The process's start-up, run first in every scene start (start-up installs Bootstrap::Initialize).
    static inline std::function<void()> bootstrap;

    Quenbrook::ControllerCore* controller() const { return controller_.get(); }
    Quenbrook::ModelBase* model() const { return model_.get(); }
    Quenbrook::ViewBase* view = nullptr;

    // True once Start has run (whether or not the screen could be built).
    bool Built() const { return built_; }

    // Start-up, then model, view and controller of the scene named N: N + "Model" (else NullModel),
    // N + "View" (else NullView), N + "Controller" (required: ScriptDataException "undefined controller. "
    // + N + "Controller"), with their Initialize calls and the elapsed-time log lines.
    void Start() override;
    // Calls the controller's Start (the scene manager does, once the scene is on screen).
    void StartScene();

    void OnDestroy() override;

  private:
    void BuildModel(const std::string& sceneName);
    void BuildView(const std::string& sceneName);
    void BuildController(const std::string& sceneName);

    std::unique_ptr<Quenbrook::ModelBase> model_;
    std::unique_ptr<Quenbrook::ControllerCore> controller_;
    bool built_ = false;
};
