// The placeholder replacement and the look-ahead (the jump rules live with the flow commands).
#include "engine/text/TextUtil.h"

#include "data/GlobalData.h"
#include "engine/NovelSaves.h"
#include "engine/flow/TextLookAhead.h"

namespace Quenbrook::Text {

namespace {

// Built anew in one pass, so a text full of placeholders costs its length, not length x placeholders.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    if (at == std::string::npos) {
        return;
    }
    std::string out;
    out.reserve(text.size());
    size_t done = 0;
    for (; at != std::string::npos; at = text.find(from, done)) {
        out.append(text, done, at - done).append(to);
        done = at + from.size();
    }
    out.append(text, done);
    text = std::move(out);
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
