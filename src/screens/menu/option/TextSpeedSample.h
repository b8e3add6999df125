// A sample line typed with the typewriter of the scenario text, so that the player sees the text speed the
// slider sets: each change types the line again from its start, and a line typed to its end starts over
// after a short pause.
#pragma once

#include <string>

#include "engine/text/TypeWriter.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

// Lives on the object that holds the sample's text control; the typewriter is added beside it.
class TextSpeedSample : public Quenbrook::Platform::Component {
  public:
    // Real seconds between the end of the line and the start of its next run.
    static constexpr double REPEAT_SECONDS = 1.5;

    // Types `text` from its start at `intervalMs` milliseconds per character, with the line breaks the
    // message box would get.
    void Play(const std::string& text, int intervalMs);
    // Types the same text again from its start at the new speed.
    void SetInterval(int intervalMs);

    const std::string& text() const { return text_; }
    Quenbrook::Text::TypeWriter* Writer() const { return writer_.Get(); }

    void Update() override;

  private:
    void Restart();

    Quenbrook::Platform::Ref<Quenbrook::Text::TypeWriter> writer_;
    std::string text_;  // as shown, with its line breaks
    int intervalMs_ = 0;
    double restartAt_ = -1;  // real time of the next run once the line is done; -1 while it types
};
