// The debug panel's two buttons: both hide the panel.
#pragma once

#include "platform/object/Component.h"

class DebugPanel : public Quenbrook::Platform::Component {
  public:
    // Hide the object named "DebugPanel" in this scene.
    void ClickClose();
    void ClickPlay();

  private:
    void Hide();
};
