// The strict checks of the play tool.
#include "PlayStrict.h"

#include "audio/AudioManager.h"
#include "engine/NovelException.h"
#include "engine/command/CommandFactory.h"
#include "engine/command/CommandTag.h"
#include "engine/text/Name.h"
#include "engine/text/NamePlate.h"

namespace QbTool {

namespace NE = Quenbrook::NovelEngine;

// Judges one script line and throws at the first problem it meets, otherwise returning with
// nothing changed in the line. The keyword comes first, then the speaker of a text line, then the
// music or sound id.
void CheckStrict(const NE::ScriptLine& line) {
    const std::string keyword = line.empty() ? "" : line[0];
    // An empty line gives an empty keyword, which has no "#" and so must pass the factory's lookup
    // too.
    if (!keyword.starts_with("#") && !NE::CommandFactory::Has(keyword)) {
        throw NE::ScriptDataException("not found command. value=" + keyword);
    }
    if ((keyword == NE::CommandTag::TEXT || keyword == NE::CommandTag::TEXT2) && line.size() > 1) {
        const std::string& speaker = line[1];
        // An empty speaker and the ids IsUesrName accepts skip the table lookup.
        if (!speaker.empty() && !Quenbrook::NamePlate::IsUesrName(speaker) && !NE::Name::Contains(speaker)) {
            throw NE::ScriptDataException("not found speaker in the table \"name\". textId=" + speaker);
        }
    }
    if (keyword == NE::CommandTag::BGMPLAY && line.size() > 1) {
        Quenbrook::AudioManager::LoadBGM(line[1]);
    } else if (keyword == NE::CommandTag::SEPLAY && line.size() > 1) {
        Quenbrook::AudioManager::LoadSE(line[1]);
    }
}

}  // namespace QbTool
