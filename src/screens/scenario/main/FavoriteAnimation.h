// The completion hook of the intimacy effect that rises over a chosen branch button.
#pragma once

#include <string>

#include "platform/object/Component.h"
#include "platform/ui/UiEvent.h"

// A component beside the effect's animator. Initialize(value) makes every clip of the animator end with
// one event that reports `value` through OnComplete, so the screen learns which choice the effect was for.
class FavoriteAnimation : public Quenbrook::Platform::Component {
  public:
    Quenbrook::Platform::UiEvent<const std::string&> OnComplete;

    // Replaces the events of every clip of the animator on this object by one event at the clip's end
    // that calls OnCompleteTrigger(value). Without an animator nothing will ever report.
    void Initialize(const std::string& value);
    // Raises OnComplete(value) when anybody listens.
    void OnCompleteTrigger(const std::string& value);
};
