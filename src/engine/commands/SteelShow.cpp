// The "スチル表示" command.
#include "engine/commands/SteelShow.h"

#include "data/GlobalData.h"
#include "engine/NovelSaves.h"
#include "engine/command/CommandTag.h"
#include "engine/commands/LayerRecord.h"
#include "engine/layer/LayerManager.h"
#include "engine/layer/Steel.h"

namespace Quenbrook::NovelEngine::Command {

// Parses the character, still and fade time, lets the base class build and fade in the picture,
// and stores the still as seen in the global save data. The undo has to be read before the base
// class writes this line over the layer's record.
void SteelShow::Validate() {
    RequireExactly(4);
    charId = ParseInt(parameters()[1]);
    steelId = parameters()[2];
    SetFadeTime(ParseFloat(parameters()[3]));
}

Platform::GameObject* SteelShow::LoadLayer(float alpha) {
    return Steel::LoadLayer(charId, steelId, alpha);
}

void SteelShow::CommandExecute() {
    // If loading throws, RecordSeen is not reached and nothing is unlocked. Otherwise the still is
    // saved as the fade starts, without waiting for its end.
    ScreenImageShowBase::CommandExecute();
    RecordSeen();
}

void SteelShow::RecordSeen() const {
    NovelSaves& saves = NovelSaves::Current();
    Data::GlobalData& global = saves.LiveGlobal();
    const int id = charId;
    global.character.GetOrAdd(id, [id] { return Data::CharacterGlobalData(id); }).AddSteel(steelId);
    saves.SaveGlobal();
}

std::optional<ScriptLine> SteelShow::CreateRewindCommand() {
    return LayerRecord::RecordOr(Layer::STEEL, ScriptLine{std::string(CommandTag::STEELHIDE), "0"});
}

}  // namespace Quenbrook::NovelEngine::Command
