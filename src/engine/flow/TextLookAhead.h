// The look-ahead of forward play: the next text line the script will reach from the current line.
#pragma once

namespace Quenbrook::NovelEngine {
class Context;
}

namespace Quenbrook::NovelEngine::Command {

// Scans from the current line (included), following "ジャンプ", "ジャンプ2", "親密度ジャンプ" and
// "分岐ジャンプ": the number of the first "テキスト" line, -2 when a branch menu comes first, -1 at the
// end of the script (or when the jumps loop without reaching either).
int GetNextTextCommand(const Context& context);

}  // namespace Quenbrook::NovelEngine::Command
