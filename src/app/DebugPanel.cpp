// The debug panel.
#include "app/DebugPanel.h"

#include "app/SceneObjectUtil.h"
#include "platform/object/GameObject.h"

void DebugPanel::ClickClose() {
    Hide();
}

void DebugPanel::ClickPlay() {
    Hide();
}

// Searches the scene by name and does not assume the panel is this component's own object; when
// none is found, nothing happens.
void DebugPanel::Hide() {
    if (Quenbrook::Platform::GameObject* panel = SceneObjectUtil::Find(*gameObject().scene, "DebugPanel")) {
        panel->SetActive(false);
    }
}
