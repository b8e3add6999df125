// The base of the two text commands: shows a line's text in the message box through the typewriter and
// pauses for the player.
#pragma once

#include <cstdint>
#include <string>

#include "engine/command/AbstractCommand.h"
#include "platform/object/Ref.h"

namespace Quenbrook::Text {
class TypeWriter;
}

namespace Quenbrook::NovelEngine::Command {

enum class TextStatus : int32_t { STOP = 1, PLAY = 2 };

// Line: keyword, speaker id ("" for narration, "主人公" for the player), then the text in each language in
// language-index order. Texts may hold "\n" and the player-name placeholders.
class TextBase : public AbstractCommand {
  public:
    using AbstractCommand::Execute;

    // Installs the name plate decision and the language redraw in the interpreter (see TextDisplay).
    TextBase();

    TextStatus textStatus = TextStatus::STOP;
    bool IsPlayText() const { return textStatus == TextStatus::PLAY; }

    void Initialize() override { isPause = true; }
    // Exactly the keyword, the speaker and one text per registered language.
    void Validate() override;
    void CommandExecute() override;
    void CommandAuto() override { CommandExecute(); }
    // With screen update: the whole text at once. Without (skip play): nothing is shown, but the line
    // still joins the message list and play does not stop.
    void CommandForward(bool screenUpdate) override;
    void CommandRewind(bool screenUpdate) override;
    // Normal play marks the line read as soon as it has started.
    void PostExecute(PlayMode mode) override;
    // A tap shows the rest of a typing line at once (and completes it); a forced cancel stops the
    // typewriter where it is, with no completion.
    bool CommandCancel(bool force) override;

    // Shows the text (typed, or at once) and makes this line the message list's (see MessageListClear).
    virtual void Execute(bool typeWriter, int textSpeed);
    // Empties the message list before the line is added to it.
    virtual void MessageListClear();

  protected:
    void UpdateText(bool typeWriter, int textSpeed);
    // The current language's text with the placeholders replaced and the line breaks applied.
    std::string PrepareText() const;
    void DoTypeWriter(const std::string& text, int textSpeed);
    void OnTextComplete(void* sender, const Platform::EventArgs& args);

  private:
    static int TextSpeed();
    Platform::Ref<Quenbrook::Text::TypeWriter> typeWriter_;  // on the interpreter's own object
};

}  // namespace Quenbrook::NovelEngine::Command
