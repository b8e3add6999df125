// The "背景表示" command.
#include "engine/commands/BackgroundShow.h"

#include "engine/command/CommandTag.h"
#include "engine/commands/LayerRecord.h"
#include "engine/layer/Background.h"
#include "engine/layer/LayerManager.h"

namespace Quenbrook::NovelEngine::Command {

// Takes the image id and fade time from the line and lets Background build the layer at the
// requested alpha.
void BackgroundShow::Validate() {
    RequireExactly(3);
    imageId = parameters()[1];
    SetFadeTime(ParseFloat(parameters()[2]));
}

Platform::GameObject* BackgroundShow::LoadLayer(float alpha) {
    return Background::LoadLayer(imageId, alpha);
}

// Must run before the new background replaces the record it reads.
std::optional<ScriptLine> BackgroundShow::CreateRewindCommand() {
    return LayerRecord::RecordOr(Layer::BACKGROUND, ScriptLine{std::string(CommandTag::BGHIDE), "0"});
}

}  // namespace Quenbrook::NovelEngine::Command
