// The "シート更新" command.
#include "engine/commands/SheetUpdate.h"

#include "engine/Context.h"
#include "engine/NovelException.h"
#include "engine/command/CommandTag.h"
#include "engine/commands/LayerAlpha.h"
#include "engine/commands/LayerRecord.h"
#include "engine/layer/Layer.h"
#include "engine/layer/LayerManager.h"
#include "platform/core/Tween.h"

namespace Quenbrook::NovelEngine::Command {

// Tweens the first image colour of a sheet's layer from its present value to the target, then
// removes the layer if the line asks for it. Forward play with screen update runs the same tween
// for a shorter time; without it, colour and record change at once. The undo lines go straight
// into the history, as a deleting line needs two of them. They have to be made before the change
// starts, since they read the old colour from the layer.
void SheetUpdate::Validate() {
    if (parameters().size() < 4 || parameters().size() > 5) {
        ThrowInvalidParameters();
    }
    layerId = Layer::CHARACTER + static_cast<float>(ParseInt(parameters()[1]));
    const std::optional<Platform::Color> parsed = LayerRecord::ParseColor(parameters()[2]);
    if (!parsed) {
        ThrowInvalidParameters();
    }
    color = *parsed;
    fadeTime = ParseFloat(parameters()[3]);
    // Any number other than 1, such as 2, keeps the sheet.
    deleteFlag = parameters().size() > 4 ? ParseInt(parameters()[4]) : 0;
    if (!LayerManager::Contains(layerId)) {
        throw ScriptDataException("not found sheet. layer=" + LayerRecord::Number(layerId));
    }
}

std::optional<ScriptLine> SheetUpdate::CreateRewindCommand() {
    if (!LayerManager::Contains(layerId)) {
        return std::nullopt;
    }
    const Platform::Color present = LayerAlpha::FirstColor(LayerAlpha::IdOf(LayerManager::Get(layerId)))
                                        .value_or(Platform::Color::White());
    const std::string& slot = parameters()[1];
    // The delete flag is "0", so turning the colour back does not remove the sheet.
    context().history.Push(context().currentLine,
                           ScriptLine{std::string(CommandTag::SHEETUPDATE), slot,
                                      LayerRecord::ColorText(present), parameters()[3], "0"});
    if (Deletes()) {
        context().history.Push(context().currentLine,
                               ScriptLine{std::string(CommandTag::SHEETSHOW), slot, parameters()[2]});
    }
    return std::nullopt;
}

void SheetUpdate::CommandExecute() {
    image = LayerAlpha::IdOf(LayerManager::Get(layerId));
    fromColor = LayerAlpha::FirstColor(image).value_or(Platform::Color::White());
    autoCompleteEvent = false;
    const uint64_t sheet = image;
    Platform::TweenDesc& tween =
        Platform::Tween::Value(fromColor, color, fadeTime,
                               [sheet](Platform::Color value) { LayerAlpha::SetFirstColor(sheet, value); });
    tween.SetOwner(this).SetOnComplete([this] {
        tweenId = 0;
        // Removal comes before the completion signal, so whatever that signal starts finds the
        // layer already gone.
        RemoveIfDeleting();
        InvokeCompleteEvent();
    });
    tweenId = tween.id;
}

void SheetUpdate::CommandForward(bool screenUpdate) {
    if (screenUpdate) {
        // At playSpeed 5 a change of 2 seconds takes 0.4.
        fadeTime /= playSpeed;
        CommandExecute();
        return;
    }
    ScriptLine record = LayerRecord::Split(LayerManager::GetData(layerId));
    if (record.size() > 2) {
        // Only the colour element changes, so the record keeps its keyword and slot and can still
        // serve as the line that brings the sheet back.
        record[2] = parameters()[2];
        LayerManager::SetData(layerId, LayerRecord::Join(record));
    }
    // The recorded layer takes the colour too, so the undo lines of later sheet lines read it.
    LayerAlpha::SetFirstColor(LayerAlpha::IdOf(LayerManager::Get(layerId)), color);
    // Comes last, because the steps above still need the layer.
    RemoveIfDeleting();
}

void SheetUpdate::RemoveIfDeleting() {
    if (Deletes()) {
        LayerManager::Remove(layerId);
        LayerManager::UpdateSort();
    }
}

}  // namespace Quenbrook::NovelEngine::Command
