// The tables that turn a screen's class names into objects: one table each for models, views, controllers.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "app/ControllerBase.h"
#include "app/ModelBase.h"
#include "app/ViewBase.h"
#include "platform/object/GameObject.h"

namespace Quenbrook {

struct ModelClass {
    std::string_view name;  // "TitleModel"
    std::unique_ptr<ModelBase> (*create)();
};

struct ViewClass {
    std::string_view name;  // "TitleView"
    ViewBase& (*add)(Platform::GameObject& object);
};

struct ControllerClass {
    std::string_view name;  // "TitleController"
    std::unique_ptr<ControllerCore> (*create)();
};

template <class T>
std::unique_ptr<ModelBase> MakeModel() {
    return std::make_unique<T>();
}
template <class T>
ViewBase& AddView(Platform::GameObject& object) {
    return object.AddComponent<T>();
}
template <class T>
std::unique_ptr<ControllerCore> MakeController() {
    return std::make_unique<T>();
}

// The tables are installed once at start-up (the game's are listed in startup/ScreenTables.cpp);
// the spans must stay valid. Lookups are by exact class name.
class ScreenClasses {
  public:
    static void Install(std::span<const ModelClass> models, std::span<const ViewClass> views,
                        std::span<const ControllerClass> controllers);

    static const ModelClass* FindModel(std::string_view name);
    static const ViewClass* FindView(std::string_view name);
    static const ControllerClass* FindController(std::string_view name);
};

}  // namespace Quenbrook
