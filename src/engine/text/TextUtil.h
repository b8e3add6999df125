// Two small text helpers of the interpreter: the player-name placeholders and the forward look-ahead.
#pragma once

#include <string>

namespace Quenbrook::NovelEngine {
class Context;
}

namespace Quenbrook::Text {

class TextUtil {
  public:
    // Replaces, in this order, every "#name#" by the player's name, every "#surname#" by the surname
    // and every "#nickname" (no closing "#") by the nickname, from the live settings.
    static std::string ReplaceUserName(std::string text);
    // The next "テキスト" line that play reaches from the current line (included), following the jumps;
    // -2 when a branch menu comes first, -1 when the script ends first.
    static int GetNextTextCommand(const NovelEngine::Context& context);
};

}  // namespace Quenbrook::Text
