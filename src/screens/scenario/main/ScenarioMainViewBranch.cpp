// The scenario screen's branch menu and the intimacy effect over a chosen button.
#include "assets/AssetBundleManager.h"
#include "engine/flow/Branch.h"
#include "platform/archive/SpriteFromAsset.h"
#include "platform/object/GameObject.h"
#include "platform/text/Fonts.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/scenario/main/FavoriteAnimation.h"
#include "screens/scenario/main/ScenarioMainView.h"

namespace {

using namespace Quenbrook::Platform;

// The panel: its height for n choices (each choice 60 high, 20 between and around them, less one).
float PanelHeight(size_t choices) {
    const float n = static_cast<float>(choices);
    // Two choices give 120 + 60 + 40 - 1 = 219; each further choice adds 80, the same step as
    // between two button centres in ShowBranchMenu.
    return n * 60 + 60 + n * 20 - 1;
}

GameObject& BuildButton(GameObject& panel, int number, const std::shared_ptr<Sprite>& picture,
                        const std::string& caption, float y) {
    GameObject* button = GameObject::Create("BranchButton" + std::to_string(number), &panel);
    RectTransform& box = button->Transform();
    // Both anchors sit at the middle of the panel's top edge, so a negative y counts down from the
    // top whatever height the panel has been given.
    box.anchorMin = box.anchorMax = {0.5f, 1};
    box.sizeDelta = {ScenarioMainView::BRANCH_BUTTON_WIDTH, ScenarioMainView::BRANCH_BUTTON_HEIGHT};
    box.anchoredPosition = {0, y};
    Image& image = button->AddComponent<Image>();
    image.sprite = picture;
    image.type = ImageType::Sliced;
    image.color = Color::White();
    Button& control = button->AddComponent<Button>();
    control.colors.disabledColor = Color::White();  // a choice waiting for the effect looks unchanged

    GameObject* label = GameObject::Create("Text", button);
    label->Transform().StretchToParent();
    // On a stretched box the size delta is relative to the parent: the caption is 10 narrower than
    // the 440 wide button, so 430.
    label->Transform().sizeDelta = {-10, 0};
    Text& text = label->AddComponent<Text>();
    text.font = Fonts::Default();
    text.fontSize = ScenarioMainView::BRANCH_FONT_SIZE;
    // Two-line choices must not overlap, so the lines keep their full height.
    text.lineSpacing = 1;
    text.alignment = TextAnchor::MiddleCenter;
    text.color = Color::Black();
    text.SetText(caption);
    return *button;
}

}  // namespace

// Rebuilds the panel from nothing on each call. The two lists are parallel: entry i of menuStrings
// is the caption and entry i of jumpLabels the label passed on when that button is chosen.
void ScenarioMainView::ShowBranchMenu(const std::string& branchId, const std::vector<std::string>& jumpLabels,
                                      const std::vector<std::string>& menuStrings) {
    // Stays off until OnAnimationComplete, through which every choice passes, turns swipes on
    // again.
    isSwipe = false;
    GameObject* panel = branchPanel_.Get();
    // The loop tests ChildCount, so the children must go at once; a deferred destroy would leave
    // the count unchanged and the loop would not end.
    while (panel->ChildCount() > 0) {
        GameObject::DestroyImmediate(panel->GetChild(panel->ChildCount() - 1));
    }
    // With lists of unequal length, only choices that have both a label and a caption get a
    // button.
    const size_t count = std::min(jumpLabels.size(), menuStrings.size());
    panel->Transform().sizeDelta = {BRANCH_PANEL_WIDTH, PanelHeight(count)};
    const std::shared_ptr<Sprite> picture =
        SpriteFromAsset(*Quenbrook::AssetBundleManager::LoadAsset<SpriteAsset>(COMMON_BUNDLE, "button"));
    for (size_t i = 0; i < count; ++i) {
        // Choices count from 1, and this number is also the selectId given to GetPoint and to the
        // choice handler.
        const int number = static_cast<int>(i) + 1;
        // 30 above the first button, 20 between buttons; y is the button's centre below the panel's top.
        const float y =
            -(30 + BRANCH_BUTTON_HEIGHT / 2 + static_cast<float>(i) * (BRANCH_BUTTON_HEIGHT + 20));
        // The first three centres lie at y -60, -140 and -220.
        GameObject& button = BuildButton(*panel, number, picture, menuStrings[i], y);
        AddBranchMenuEvent(button, branchId, number, jumpLabels[i]);
    }
    branchCanvas.Get()->SetActive(true);
    ShowLayerScreen(LayerScreen::Intermediate, {0, 0, 0, 0.4f}, nullptr);
}

void ScenarioMainView::AddBranchMenuEvent(GameObject& button, const std::string& branchId, int selectId,
                                          const std::string& label) {
    // The click handler keeps the id, not the reference, so ChooseBranch can look the button up
    // again and cope when it is gone.
    const uint64_t buttonId = button.Id();
    button.GetComponent<Button>()->onClick.AddListener(
        [this, branchId, selectId, label, buttonId] { ChooseBranch(branchId, selectId, label, buttonId); });
}

// Takes the choice at once when it earns no points; otherwise the effect plays first and the
// choice waits. Each path that cannot play the effect falls back to OnAnimationComplete, so the
// menu cannot get stuck.
void ScenarioMainView::ChooseBranch(const std::string& branchId, int selectId, const std::string& label,
                                    uint64_t buttonId) {
    // The choice travels as one string because the effect's hook carries it: branch "b1", choice 2
    // and label "go" become "b1/2/go".
    const std::string value = branchId + "/" + std::to_string(selectId) + "/" + label;
    if (Quenbrook::NovelEngine::Command::Branch::GetPoint(branchId, selectId) == 0) {
        OnAnimationComplete(value);
        return;
    }
    GameObject* panel = branchPanel_.Get();
    // The menu stays visible during the effect, so all its buttons are locked to keep a second
    // click from choosing again. They need no unlocking, as the next ShowBranchMenu builds new
    // ones.
    for (int i = 0; i < panel->ChildCount(); ++i) {
        if (auto* button = panel->GetChild(i)->GetComponent<Button>()) {
            button->interactable = false;
        }
    }
    GameObject* effect = favoriteAnimation.Get();
    GameObject* button = GameObject::FromId(buttonId);
    if (!effect || !button) {
        OnAnimationComplete(value);
        return;
    }
    // The effect lies beside the panel, so the button's place in the panel is shifted by the panel's.
    const Vector3 inPanel = button->Transform().localPosition();
    const Vector3 panelAt = panel->Transform().localPosition();
    // With the panel at y 100 and the button at y -60 inside it, the effect starts at 100 - 60 +
    // 50 = 90.
    effect->Transform().SetLocalPosition({panelAt.x + inPanel.x, panelAt.y + inPanel.y + FAVORITE_RISE, 0});
    FavoriteAnimation* hook = effect->GetComponent<FavoriteAnimation>();
    Animator* animator = effect->GetComponent<Animator>();
    if (!hook || !animator || !animator->HasState(FAVORITE_STATE)) {
        OnAnimationComplete(value);  // an effect without its animation must not hold the choice back
        return;
    }
    // The hook gets the value before the animation starts, since on this path the choice is still
    // to be taken.
    hook->Initialize(value);
    effect->SetActive(true);
    animator->Play(FAVORITE_STATE);
}

void ScenarioMainView::OnAnimationComplete(const std::string& value) {
    if (GameObject* effect = favoriteAnimation.Get()) {
        effect->SetActive(false);
    }
    // The menu is closed and swipes are back on before the choice is passed on; a handler that
    // opens another branch menu straight away would otherwise have it hidden again.
    HideBranchMenu();
    isSwipe = true;
    const size_t first = value.find('/');
    const size_t second = first == std::string::npos ? std::string::npos : value.find('/', first + 1);
    // A value without two slashes closes the menu but chooses nothing.
    if (second == std::string::npos) {
        return;
    }
    const std::string branchId = value.substr(0, first);
    // Only the first two slashes separate, so a label may contain more: "b1/2/a/b" gives branch
    // "b1", choice 2 and label "a/b".
    const int selectId = std::stoi(value.substr(first + 1, second - first - 1));
    const std::string label = value.substr(second + 1);
    if (onSelectBranch) {
        onSelectBranch(branchId, selectId, label);
    } else {
        Quenbrook::NovelEngine::NovelManager::SelectBranchMenu(branchId, selectId, label);
    }
}

// Leaves the old buttons in the panel for ShowBranchMenu to clear, and does not touch isSwipe.
void ScenarioMainView::HideBranchMenu() {
    if (GameObject* canvas = branchCanvas.Get()) {
        canvas->SetActive(false);
    }
    HideLayerScreen(LayerScreen::Intermediate);
}
