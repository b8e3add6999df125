// The slit wipe: its parameters, its layer and its undo line.
#include "engine/commands/transition/Transition002.h"

#include "engine/NovelException.h"
#include "engine/command/CommandTag.h"
#include "engine/layer/LayerManager.h"
#include "platform/object/GameObject.h"

namespace Quenbrook::NovelEngine::Command {

namespace {

// An element, or the default when the line is shorter.
int OptionalInt(const ScriptLine& line, size_t index, int fallback) {
    // The index is checked before the element is read, so a line may stop after any optional
    // element.
    return index < line.size() ? ParseInt(line[index]) : fallback;
}

}  // namespace

void Transition002::Validate() {
    RequireAtLeast(2);
    const ScriptLine& line = parameters();
    fadeTime = ParseFloat(line[1]);
    splitCount = OptionalInt(line, 2, DEFAULT_SPLIT_COUNT);
    if (splitCount < 1) {
        // line[2] exists here: a shorter line takes the default of 10, which passes the check.
        throw ScriptDataException("invalid slit count. value=" + line[2]);
    }
    fadeType = Trasition::ToSlitFadeType(OptionalInt(line, 3, 0));
    fadeDirection = Trasition::ToSlitDirection(OptionalInt(line, 4, 0));
}

void Transition002::CommandExecute() {
    // A zero time is a request to clear the layer, so no slit is built and no tween is started.
    if (fadeTime == 0) {
        LayerManager::Remove(LAYER);
        return;
    }
    DoTransition(1);
}

void Transition002::CommandForward(bool screenUpdate) {
    if (screenUpdate) {
        DoTransition(playSpeed);
    }
}

bool Transition002::CommandCancel(bool force) {
    (void)force;
    return true;
}

std::optional<ScriptLine> Transition002::CreateRewindCommand() {
    using Trasition::SlitDirection;
    using Trasition::SlitFadeType;
    // Both choices are swapped: an opaque wipe to the right is undone by "0" and "1", a
    // transparent one to the left. The slit count is written out even when the line left it to the
    // default.
    return ScriptLine{std::string(CommandTag::TRANSITION002), DecimalText(fadeTime),
                      std::to_string(splitCount), fadeType == SlitFadeType::Opaque ? "0" : "1",
                      fadeDirection == SlitDirection::Left ? "0" : "1"};
}

void Transition002::DoTransition(float rate) {
    Platform::GameObject* canvas = LayerManager::GetCanvas(LAYER);
    auto next = std::make_unique<Trasition::Slit>(ASSET_BUNDLE, MATERIAL);
    // Set before Start, which hands the owner to the tween; later it would have no effect on this
    // run.
    next->tweenOwner = this;
    // Sized to the surface, which covers the screen: the n slits are the n bands the player sees.
    const Platform::Rect surface = canvas->Transform().rect();
    Platform::GameObject* object = next->Initialize(canvas, splitCount, fadeType, fadeDirection, {1, 0, 0, 1},
                                                    {0, 0, -100}, {surface.width, surface.height});
    LayerManager::Set(LAYER, LayerItem::TRANSITION, object);
    // The previous slit is destroyed here, and its destructor cancels a tween still running, so an
    // old wipe cannot report completion for the new one.
    slit = std::move(next);
    material = slit->material;
    LayerManager::UpdateSort();
    autoCompleteEvent = false;
    // At rate 4 a wipe of 2 seconds takes 0.5. The direction and fade type are already in the
    // material, so the run itself is always a forward one.
    slit->Start(
        fadeTime / rate, [this] { InvokeCompleteEvent(); }, false);
    // Copied after Start, which is where the slit gets its tween's id.
    tweenId = slit->tweenId;
}

}  // namespace Quenbrook::NovelEngine::Command
