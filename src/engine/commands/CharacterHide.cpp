// The "キャラクター非表示" command.
#include "engine/commands/CharacterHide.h"

#include "app/DebugUtil.h"
#include "engine/Context.h"
#include "engine/commands/LayerAlpha.h"
#include "engine/commands/LayerRecord.h"
#include "engine/layer/LayerManager.h"
#include "platform/core/Tween.h"

namespace Quenbrook::NovelEngine::Command {

// Fades out one portrait or all of them by a single tween, then removes the layers and reports
// completion. Forward play goes straight to the removal. The undo lines come from the records on
// the layers, so they must be created while the layers still exist.
void CharacterHide::Validate() {
    if (parameters().size() < 2 || parameters().size() > 3) {
        ThrowInvalidParameters();
    }
    layerCode = ParseInt(parameters()[1]);
    // Slot 3, for example, lies at Layer::CHARACTER + 3.
    layerId = Layer::CHARACTER + static_cast<float>(layerCode);
    fadeTime = parameters().size() > 2 ? static_cast<float>(ParseInt(parameters()[2])) : DEFAULT_FADE_SECONDS;
    animeSpeed = 1;
}

std::optional<ScriptLine> CharacterHide::CreateRewindCommand() {
    if (!AllSlots()) {
        ScriptLine record = LayerRecord::Split(LayerManager::GetData(layerId));
        // An empty slot leaves no record, so nothing is pushed for it.
        if (!record.empty()) {
            context().history.Push(context().currentLine, std::move(record));
        }
        return std::nullopt;
    }
    for (const auto& [index, info] : LayerManager::Fetch(LayerItem::CHARACTER)) {
        if (info.data.empty()) {
            DebugUtil::LogError(
                Format("character layer dont have data. layer={0}", {LayerRecord::Number(index)}));
            continue;
        }
        context().history.Push(context().currentLine, LayerRecord::Split(info.data));
    }
    return std::nullopt;
}

void CharacterHide::CommandExecute() {
    layers_.clear();
    if (AllSlots()) {
        for (const auto& [index, info] :
             LayerManager::Fetch(Layer::CHARACTER, Layer::CHARACTER_END, LayerItem::CHARACTER)) {
            layers_.push_back(info.objId);
        }
    } else if (LayerManager::Contains(layerId)) {
        layers_.push_back(LayerAlpha::IdOf(LayerManager::Get(layerId)));
    }
    LayerManager::UpdateSort();
    // Completion is reported by the tween's end instead. With no portrait to fade, the tween still
    // runs, so the line lasts its fade time all the same.
    autoCompleteEvent = false;
    // The tween gets its own copy of the ids, because this object is reused for later lines and
    // layers_ is cleared at the next execution.
    const std::vector<uint64_t> layers = layers_;
    Platform::TweenDesc& tween = Platform::Tween::Value(1.0f, 0.0f, fadeTime / animeSpeed, [layers](float v) {
        for (uint64_t layer : layers) {
            LayerAlpha::Set(layer, v);
        }
    });
    tween.SetOwner(this).SetOnComplete([this] {
        tweenId = 0;
        RemoveLayers();
        InvokeCompleteEvent();
    });
    tweenId = tween.id;
}

void CharacterHide::RemoveLayers() {
    if (AllSlots()) {
        LayerManager::Remove(LayerItem::CHARACTER);
    } else {
        LayerManager::Remove(layerId);
    }
}

}  // namespace Quenbrook::NovelEngine::Command
