// "テキスト": a line of text that replaces the message box's contents (and its message list).
#pragma once

#include "engine/commands/text/TextBase.h"

namespace Quenbrook::NovelEngine::Command {

class Text : public TextBase {};

}  // namespace Quenbrook::NovelEngine::Command
