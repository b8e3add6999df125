// Fuzzes scene and template files: any bytes parse or throw SceneFileError, and a parsed file builds
// as a template and loads as a scene, or throws SceneFileError and leaves no object behind.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "app/AppComponents.h"
#include "platform/core/Routine.h"
#include "platform/core/Tween.h"
#include "platform/object/RectTransform.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneFileError.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/UiComponents.h"

using namespace Quenbrook::Platform;

namespace {

ComponentRegistry& Registry() {
    static ComponentRegistry registry = [] {
        ComponentRegistry made;
        RegisterBuiltinComponents(made);
        RegisterUiComponents(made);
        Quenbrook::RegisterAppComponents(made);
        return made;
    }();
    return registry;
}

void ResetWorld() {
    SceneLoader::Reset();
    Routines::StopAll();
    Tween::CancelAll();
    RectTransform::SetRootSize({960, 540});
    SceneLoader::SetComponentRegistry(&Registry());
}

void Instantiate(const TemplateData& data) {
    try {
        (void)SceneLoader::Instantiate(data);
    } catch (const SceneFileError&) {
        // Nothing of a refused template may stay in the scene.
        if (!SceneLoader::AllRootObjects().empty()) {
            std::abort();
        }
    }
}

void LoadAsScene(const TemplateData& data) {
    SceneLoader::RegisterScene("Fuzz", data);
    try {
        (void)SceneLoader::LoadSceneImmediate("Fuzz");
    } catch (const SceneFileError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResetWorld();
    TemplateData parsed;
    try {
        parsed = TemplateData::Parse(std::span<const uint8_t>(data, size), "scenes/Fuzz.json");
    } catch (const SceneFileError&) {
        return 0;
    }
    Instantiate(parsed);
    ResetWorld();
    LoadAsScene(parsed);
    ResetWorld();
    return 0;
}
