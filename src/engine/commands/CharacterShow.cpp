// The "キャラクター表示" command.
#include "engine/commands/CharacterShow.h"

#include "engine/Context.h"
#include "engine/command/CommandTag.h"
#include "engine/commands/LayerAlpha.h"
#include "engine/commands/LayerRecord.h"
#include "engine/layer/Character.h"
#include "engine/layer/LayerManager.h"
#include "platform/core/Tween.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Image.h"

namespace Quenbrook::NovelEngine::Command {

// Shows a portrait on a slot by loading its layer at alpha 0, storing the script line on it as its
// record and fading it in with a tween. If the slot is occupied, the old layer first moves half an
// index down and is removed when the fade ends. The stored record is what later undo lines and the
// same-portrait check read, so each path that shows a portrait must set it.
void CharacterShow::Validate() {
    RequireAtLeast(5);
    const ScriptLine& line = parameters();
    layerCode = ParseInt(line[1]);
    layerId = Layer::CHARACTER + static_cast<float>(layerCode);
    imgCode = line[2];
    sizeCode = ParseInt(line[3]);
    positionCode = ParseInt(line[4]);
    partsCode = line.size() > 5 ? line[5] : std::string();
    fadeSpeed = line.size() > 6 ? ParseFloat(line[6]) : DEFAULT_FADE_SECONDS;
    alpha = line.size() > 7 ? ParseFloat(line[7]) : -1.0f;
    animeSpeed = 1;
}

std::optional<ScriptLine> CharacterShow::CreateRewindCommand() {
    return LayerRecord::RecordOr(layerId,
                                 ScriptLine{std::string(CommandTag::CHARHIDE), std::to_string(layerCode)});
}

bool CharacterShow::SamePortrait(const std::string& oldRecord) const {
    const ScriptLine old = LayerRecord::Split(oldRecord);
    // Element 2 is the image code and element 3 the size code. The size is compared as text, so
    // "1" and "01" count as different.
    return old.size() > 3 && old[2] == imgCode && old[3] == parameters()[3];
}

void CharacterShow::CommandExecute() {
    oldLayer_ = 0;
    bool crossFade = false;
    if (LayerManager::Contains(layerId)) {
        // A portrait left half-way by an interrupted cross-fade would block the move.
        LayerManager::Remove(OldLayerId());
        // Slot 2 moves from Layer::CHARACTER + 2 to + 1.5, which is above slot 1 and just below
        // the new portrait.
        oldLayer_ = LayerAlpha::IdOf(LayerManager::Move(layerId, OldLayerId()));
        crossFade = true;
    }
    try {
        newLayer_ =
            LayerAlpha::IdOf(Character::LoadLayer(layerId, imgCode, sizeCode, positionCode, partsCode, 0));
    } catch (...) {
        // The slot keeps the portrait it had.
        if (crossFade) {
            // Loading may already have failed with the old layer moved away, so it goes back to
            // its index before the exception is passed on.
            LayerManager::Move(OldLayerId(), layerId);
        }
        throw;
    }
    LayerManager::SetData(layerId, LayerRecord::Join(parameters()));
    LayerManager::UpdateSort();
    autoCompleteEvent = false;

    // The old layer's record is read at its temporary index, since the slot's own index now
    // carries the new line.
    const bool swap = crossFade && SamePortrait(LayerManager::GetData(OldLayerId()));
    // The same image at the same size needs no visible fade, so the tween gets zero seconds while
    // completion still runs through OnFadeEnd.
    const float seconds = swap ? 0.0f : fadeSpeed / animeSpeed;
    const uint64_t newLayer = newLayer_;
    const uint64_t oldLayer = oldLayer_;
    // In a cross-fade the new portrait starts at half alpha, which softens the dip while both are
    // translucent: at v = 0.5 the old one is at 0.5 and the new one at 0.75. Without an old
    // portrait, alpha simply follows v.
    Platform::TweenDesc& tween = Platform::Tween::Value(0.0f, 1.0f, seconds, [=](float v) {
        if (crossFade) {
            LayerAlpha::Set(oldLayer, 1 - v);
            LayerAlpha::Set(newLayer, 0.5f + 0.5f * v);
        } else {
            LayerAlpha::Set(newLayer, v);
        }
    });
    tween.SetOwner(this).SetOnComplete([this, crossFade] { OnFadeEnd(crossFade); });
    tweenId = tween.id;
}

void CharacterShow::OnFadeEnd(bool crossFade) {
    tweenId = 0;
    if (crossFade) {
        // The old layer goes before the new one is dressed, so that the pictures loaded next
        // belong to the remaining layer.
        LayerManager::Remove(OldLayerId());
        DressAgain();
    }
    InvokeCompleteEvent();
}

void CharacterShow::DressAgain() {
    Platform::GameObject* layer = LayerManager::Contains(layerId) ? LayerManager::Get(layerId) : nullptr;
    // The slot may have been emptied while the fade ran, and then there is nothing to dress.
    if (layer == nullptr) {
        return;
    }
    const std::vector<std::string> row = Character::GetPartsData(imgCode);
    // An image code with parts data is rebuilt with its parts; one without a row just gets its
    // single sprite set again.
    if (!row.empty()) {
        Character::LoadPartsImage(*layer, Character::LoadImage(imgCode), row, partsCode);
    } else if (auto* image = layer->GetComponent<Platform::Image>()) {
        image->sprite = Character::LoadImage(imgCode);
    }
}

void CharacterShow::CommandForward(bool screenUpdate) {
    if (screenUpdate) {
        // Alpha 1 shows the portrait at once, so no tween is needed.
        Character::LoadLayer(layerId, imgCode, sizeCode, positionCode, partsCode, 1);
        LayerManager::SetData(layerId, LayerRecord::Join(parameters()));
        LayerManager::UpdateSort();
        return;
    }
    // No picture is loaded, but the empty layer stands where the portrait will: the undo lines of later
    // updates read its place.
    Platform::GameObject* layer = LayerManager::Get<Platform::Image>(LayerItem::CHARACTER, layerId);
    // Size and position are applied even without a picture, so the empty layer has the portrait's
    // geometry.
    Character::Resize(imgCode, sizeCode, positionCode, layer->Transform());
    LayerManager::SetData(layerId, LayerRecord::Join(parameters()));
}

}  // namespace Quenbrook::NovelEngine::Command
