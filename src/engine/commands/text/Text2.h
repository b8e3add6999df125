// "テキスト2": a line of text that joins the message list of the lines before it, so that a language
// switch redraws them together.
#pragma once

#include "engine/commands/text/TextBase.h"

namespace Quenbrook::NovelEngine::Command {

class Text2 : public TextBase {
  public:
    void MessageListClear() override {}
};

}  // namespace Quenbrook::NovelEngine::Command
