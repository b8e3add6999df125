// The drop-down list: a caption showing the chosen option; a press opens a list of the options.
#pragma once

#include <string>
#include <vector>

#include "platform/object/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace Quenbrook::Platform {

class GameObject;
class ScrollRect;
class Text;

// The list is built in code when shown: a scrollable column of option buttons below the control, drawn
// above everything else, with a transparent blocker behind it that closes it on a press elsewhere.
class Dropdown : public Selectable, public IPointerClickHandler {
  public:
    std::vector<std::string> options;
    Ref<Text> captionText;
    float itemHeight = 40;
    float maxListHeight = 200;
    int fontSize = 20;

    // Raised with the new index whenever the choice changes.
    UiEvent<int> onValueChanged;

    int value() const { return value_; }
    // Clamps to the options, updates the caption, raises onValueChanged when the index changed.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& more);
    // Writes the chosen option into the caption.
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const;
    // The open list's scroll view (null while closed).
    ScrollRect* ListScrollRect() const;

    void Awake() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& data) override;

  private:
    GameObject* BuildItem(GameObject& content, int index);
    uint64_t listId_ = 0;
    uint64_t blockerId_ = 0;
    int value_ = 0;
};

}  // namespace Quenbrook::Platform
