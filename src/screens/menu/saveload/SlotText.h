// The line of text a save slot shows: the first text line at or after the saved line, with the player's
// name put in, on one line, cut with "..." when it does not fit its text control.
#pragma once

#include <string>

#include "app/localization/LanguageCode.h"
#include "engine/master/Util.h"

namespace Quenbrook::Platform {
class Text;
}

class SlotText {
  public:
    static constexpr const char* TEXT_KEYWORD = "テキスト";
    static constexpr const char* ELLIPSIS = "...";

    // The text, in `lang`, of the first "テキスト" line from index `fromLine` on; empty when there is none
    // (or that line has no column for the language).
    static std::string NextText(const Quenbrook::NovelEngine::MasterEx::Rows& script, int fromLine,
                                Quenbrook::LanguageCode lang);
    // Every "#name#" replaced by `userName`, every line break removed.
    static std::string OneLine(std::string text, const std::string& userName);
    // `text` as it fits `control` (its rect, font and settings): whole when it fits, otherwise the UTF-16
    // units that fit less three, followed by "..." (a surrogate pair is never cut in half).
    static std::string Fit(const std::string& text, Quenbrook::Platform::Text& control);
};
