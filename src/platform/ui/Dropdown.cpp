// Drop-down list building and choice.
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/object/GameObject.h"
#include "platform/object/Redraw.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace Quenbrook::Platform {

namespace {
// Keeps a chosen index in step with the options and builds a temporary list of buttons to change
// it. Show creates two children of the control, a screen-wide blocker and the list itself, and
// stores their ids. A press on an item sets the value and closes the list, while a press on the
// blocker just closes it. Hide destroys both objects and clears the ids, and also runs when the
// control is disabled.
constexpr int LIST_SORTING_ORDER = 30000;  // above every screen's canvases
}

void Dropdown::SetValueWithoutNotify(int index) {
    // With three options, 7 becomes 2 and -1 becomes 0. The empty case is split off because
    // std::clamp needs a lower bound that is not above the upper one.
    value_ = options.empty() ? 0 : std::clamp(index, 0, int(options.size()) - 1);
    RefreshShownValue();
}

void Dropdown::SetValue(int index) {
    // The comparison uses the clamped result, so asking for 9 while the last of three options is
    // chosen raises nothing.
    const int before = value_;
    SetValueWithoutNotify(index);
    if (value_ != before) {
        onValueChanged.Invoke(value_);
    }
}

void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& more) {
    options.insert(options.end(), more.begin(), more.end());
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (Text* caption = captionText.Get()) {
        // Needs value_ to be a valid index whenever options is not empty, so code that shortens
        // options directly must set the value again before this runs.
        caption->text = options.empty() ? std::string() : options[size_t(value_)];
    }
    Redraw::Mark();
}

void Dropdown::Awake() {
    Selectable::Awake();
    SetValueWithoutNotify(value_);
}

void Dropdown::OnDisable() {
    Hide();
    Selectable::OnDisable();
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (IsActiveAndEnabled() && IsInteractable()) {
        IsExpanded() ? Hide() : Show();
    }
}

bool Dropdown::IsExpanded() const {
    // Openness follows from the stored id: once it no longer resolves to an object, the control
    // counts as closed.
    return GameObject::FromId(listId_) != nullptr;
}

ScrollRect* Dropdown::ListScrollRect() const {
    GameObject* list = GameObject::FromId(listId_);
    return list ? list->GetComponent<ScrollRect>() : nullptr;
}

GameObject* Dropdown::BuildItem(GameObject& content, int index) {
    GameObject* item =
        GameObject::Create("Item " + std::to_string(index) + ": " + options[size_t(index)], &content);
    item->AddComponent<Image>();
    Button& button = item->AddComponent<Button>();
    // The index is fixed when the item is built, so the list shows the options as they were at
    // Show().
    button.onClick.AddListener([this, index] {
        SetValue(index);
        Hide();
    });
    GameObject* label = GameObject::Create("Item Label", item);
    label->Transform().StretchToParent();
    Text& text = label->AddComponent<Text>();
    text.text = options[size_t(index)];
    text.fontSize = fontSize;
    text.color = Color::Black();
    text.alignment = TextAnchor::MiddleLeft;
    return item;
}

void Dropdown::Show() {
    if (IsExpanded() || !IsActiveAndEnabled()) {
        return;
    }
    // Covers the whole screen (and some) wherever the control sits.
    GameObject* blocker = GameObject::Create("Blocker", &gameObject());
    Canvas& blockerCanvas = blocker->AddComponent<Canvas>();
    // Without the override a nested canvas would not sort on its own, and the order below would
    // have no effect.
    blockerCanvas.overrideSorting = true;
    blockerCanvas.sortingOrder = LIST_SORTING_ORDER - 1;
    blocker->Transform().pivot = {0, 0};
    // Four screens wide from a lower-left pivot at minus two: on a 1920-wide root at scale 1 it
    // spans -3840 to 3840.
    blocker->Transform().sizeDelta = RectTransform::RootSize() * 4;
    blocker->Transform().SetWorldPosition(RectTransform::RootSize() * -2);
    blocker->AddComponent<Image>().color = Color::Clear();
    blocker->AddComponent<Button>().onClick.AddListener([this] { Hide(); });
    blockerId_ = blocker->Id();

    // Eight options of 40 need 320 and are cut to 200, leaving the rest to scrolling; three take
    // 120.
    const float height = std::min(maxListHeight, itemHeight * float(options.size()));
    GameObject* list = GameObject::Create("Dropdown List", &gameObject());
    RectTransform& lt = list->Transform();
    // Anchored along the control's bottom edge with the pivot at its own top, so the list hangs
    // below at the control's width.
    lt.anchorMin = {0, 0};
    lt.anchorMax = {1, 0};
    lt.pivot = {0.5f, 1};
    lt.sizeDelta = {0, height};
    lt.anchoredPosition = {0, 0};
    Canvas& canvas = list->AddComponent<Canvas>();
    canvas.overrideSorting = true;
    canvas.sortingOrder = LIST_SORTING_ORDER;
    list->AddComponent<Image>();
    GameObject* content = GameObject::Create("Content", list);
    RectTransform& ct = content->Transform();
    ct.anchorMin = {0, 1};
    ct.anchorMax = {1, 1};
    ct.pivot = {0.5f, 1};
    ct.sizeDelta = {0, itemHeight * float(options.size())};
    for (int i = 0; i < int(options.size()); ++i) {
        GameObject* item = BuildItem(*content, i);
        RectTransform& it = item->Transform();
        it.anchorMin = {0, 1};
        it.anchorMax = {1, 1};
        it.pivot = {0.5f, 1};
        it.sizeDelta = {0, itemHeight};
        // Offsets run down from the content's top edge: item 2 at height 40 sits at -80.
        it.anchoredPosition = {0, -itemHeight * float(i)};
    }
    ScrollRect& scroll = list->AddComponent<ScrollRect>();
    scroll.content = content;
    scroll.horizontal = false;
    listId_ = list->Id();
    Redraw::Mark();
}

void Dropdown::Hide() {
    if (GameObject* list = GameObject::FromId(listId_)) {
        GameObject::Destroy(list);
    }
    if (GameObject* blocker = GameObject::FromId(blockerId_)) {
        GameObject::Destroy(blocker);
    }
    listId_ = blockerId_ = 0;
    Redraw::Mark();
}

}  // namespace Quenbrook::Platform
