// The placeholder replacement and the look-ahead (the jump rules live with the flow commands).
#include "engine/text/TextUtil.h"

#include "data/GlobalData.h"
#include "engine/NovelSaves.h"
#include "engine/flow/TextLookAhead.h"

namespace Quenbrook::Text {

namespace {

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

std::string TextUtil::ReplaceUserName(std::string text) {
    const NovelEngine::Data::GlobalData& global = NovelEngine::NovelSaves::Current().LiveGlobal();
    ReplaceAll(text, "#name#", global.userName);
    ReplaceAll(text, "#surname#", global.surName);
    ReplaceAll(text, "#nickname", global.nickName);
    return text;
}

int TextUtil::GetNextTextCommand(const NovelEngine::Context& context) {
    return NovelEngine::Command::GetNextTextCommand(context);
}

}  // namespace Quenbrook::Text
