// The name plate above the message box: which speaker it shows, and its fades, decided before every line.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/PlayMode.h"
#include "engine/ScriptLine.h"

namespace Quenbrook::NovelEngine {
class Context;
}

namespace Quenbrook {

// The plate's text and background are the interpreter's NamePlate and NameImage; both are drawn white
// with the fade's alpha. Context.namePlate holds the speaker id shown (not the displayed name).
class NamePlate {
  public:
    static constexpr float FADE_TIME = 0.1f;  // seconds, each way
    static inline int tweenId = 0;            // the running fade, 0 when none

    // Before every command: a "テキスト" line with another speaker fades the plate to that speaker (or
    // out, for narration); any other line fades it out when the next "テキスト" line has another speaker.
    // Nothing happens in skip play; the fades take no time in forward and rewind play.
    static void FadeEffect(NovelEngine::PlayMode mode, NovelEngine::Context& context);
    // Shows `text` (a speaker id) and fades in; then fades out again when `fadeOut` is set.
    static void FadeIn(float fadeTime, std::string text, bool fadeOut);
    // Fades out from full alpha and clears the plate; then fades in with `text` when `fadeIn` is set.
    static void FadeOut(float fadeTime, std::string text, bool fadeIn);
    // Writes the display name of a speaker id ("" clears, "主人公" is the player's name) and records the id.
    static void SetNameText(const std::string& text);
    static bool IsUesrName(const std::string& text);
    // The next line after the current one whose keyword is "テキスト" (a plain scan), or none.
    static std::optional<NovelEngine::ScriptLine> GetNextTextCommand(const NovelEngine::Context& context);

  private:
    static void SetAlpha(float alpha);
    static float CurrentAlpha();
    static int StartFade(float from, float to, float seconds, std::function<void()> onComplete);
};

}  // namespace Quenbrook
