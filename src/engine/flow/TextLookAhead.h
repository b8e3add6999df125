// The look-ahead of forward play: the next text line the script will reach from the current line.
#pragma once

namespace Quenbrook::NovelEngine {
class Context;
}

namespace Quenbrook::NovelEngine::Command {

// Scans from the current line (included), following the jumps to where play would go on ("ジャンプ",
// "親密度ジャンプ", "分岐ジャンプ": after the label line; "ジャンプ2": the named line): the number of the
// first "テキスト" line, -2 when a branch menu comes first, -1 at the end of the script (or when the jumps
// loop without reaching either, or a "ジャンプ2" names a line before the first).
int GetNextTextCommand(const Context& context);

}  // namespace Quenbrook::NovelEngine::Command
