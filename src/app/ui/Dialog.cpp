// Building, filling, sizing, showing and closing the message dialog.
#include "app/ui/Dialog.h"

#include <algorithm>

#include "app/ContentSizeNotify.h"
#include "app/ViewUtil.h"
#include "platform/core/Errors.h"
#include "platform/object/GameObject.h"
#include "platform/text/Fonts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"

namespace Quenbrook::UI {

namespace {

using namespace Platform;

// Builds a message dialog from scene objects and keeps references to its parts. Create assembles
// the tree while it is inactive and fills in texts and actions; Show then activates it. The
// message box takes its size from its text, and each change of that size runs Resize, which fits
// the button row and window around it. That handler points back at the dialog, so both Close and
// the destructor detach it.
Text& AddText(GameObject& object, const std::shared_ptr<Font>& font, TextAnchor alignment, int size,
              Color color, std::string placeholder) {
    Text& text = object.AddComponent<Text>();
    text.font = font;
    text.alignment = alignment;
    text.fontSize = size;
    text.color = color;
    text.text = std::move(placeholder);
    return text;
}

// Shared by the window and the buttons, whose sizes come from the settings or Resize and not from
// the sprite, hence the sliced type.
Image& AddSlicedImage(GameObject& object, const std::shared_ptr<Sprite>& sprite) {
    Image& image = object.AddComponent<Image>();
    image.color = Color::White();
    image.sprite = sprite;
    image.type = ImageType::Sliced;
    image.fillCenter = true;
    return image;
}

}  // namespace

Dialog::~Dialog() {
    Unsubscribe();
}

// The objects go only at the end of the frame: a size change before then must not reach a dialog object that
// was freed after its Close.
void Dialog::Unsubscribe() {
    // Empty when the object went with its scene, and also after Close, so the destructor's later
    // call finds nothing to detach.
    if (GameObject* object = message.Get()) {
        if (auto* notify = object->GetComponent<Quenbrook::ContentSizeNotify>()) {
            notify->DimensionsChange.Unsubscribe(resizeSubscription_);
        }
    }
    resizeSubscription_ = 0;
}

std::shared_ptr<Font> Dialog::GetFont() const {
    return setting.font ? setting.font : Fonts::Default();
}

void Dialog::Show(const std::string& messageText, const std::string& titleText,
                  const std::vector<DialogButton>& buttons) {
    Create(messageText, titleText, buttons);
    Show();
}

void Dialog::Create(const std::string& messageText, const std::string& titleText,
                    const std::vector<DialogButton>& buttons) {
    // The two hooks enclose the build: a subclass can still change `setting` in the first, before
    // sizes, fonts and sprites are read from it, and can reach the finished parts in the second,
    // while they still hold placeholder texts.
    PreInitialize();
    Initialize(int(buttons.size()));
    PostInitialize();
    // Built just now, in this call: every part is there.
    title.Get()->GetComponent<Text>()->SetText(titleText);
    message.Get()->GetComponent<Text>()->SetText(messageText);
    // Initialize made one button per entry in the same order, so one index serves both lists.
    for (size_t i = 0; i < buttons.size(); ++i) {
        GameObject& object = *button[i].Get();
        object.GetComponent<Button>()->onClick.AddListener(buttons[i].action);
        object.Find("Text")->GetComponent<Text>()->SetText(buttons[i].text);
        // Without a sprite of its own the button keeps `setting.buttonImage`.
        if (buttons[i].sprite) {
            object.GetComponent<Image>()->sprite = buttons[i].sprite;
        }
    }
}

void Dialog::Show() {
    GameObject* base = baseObject.Get();
    // Applies after Close as well, since that resets the reference.
    if (!base) {
        throw ScriptDataException("not create dialog");
    }
    base->SetActive(true);
}

void Dialog::Close() {
    // Has to come before the resets below, because Unsubscribe finds the notifier through
    // `message`.
    Unsubscribe();
    if (GameObject* base = baseObject.Get()) {
        GameObject::Destroy(base);
    }
    // The destroyed objects last until the end of the frame, so the references are emptied now;
    // from here on Show() throws and Resize returns early.
    for (Platform::Ref<GameObject>* part : {&baseObject, &overlay, &window, &title, &message, &buttonGroup}) {
        part->Reset();
    }
    button.clear();
}

// The order follows the parents: the window hangs under the base, and the title, message and
// button row hang under the window.
void Dialog::Initialize(int buttonCount) {
    GameObject& base = BuildBase();
    GameObject& frame = BuildWindow(base);
    BuildTitle(frame);
    BuildMessage(frame);
    BuildButtons(frame, buttonCount);
}

GameObject& Dialog::BuildBase() {
    GameObject* base = GameObject::Create("Dialog");
    // Switched off before any component or child is added, so that no half-built dialog appears.
    base->SetActive(false);
    baseObject = base;
    Canvas& canvas = base->AddComponent<Canvas>();
    canvas.sortingOrder = SORTING_ORDER;
    canvas.scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    canvas.referenceResolution = {960, 540};

    GameObject* shadeObject = GameObject::Create("Overlay", base);
    overlay = shadeObject;
    shadeObject->Transform().StretchToParent();
    Image& shade = shadeObject->AddComponent<Image>();
    shade.color = Color{0, 0, 0, 0.3f};
    shade.raycastTarget = true;  // swallows the taps outside the window
    return *base;
}

GameObject& Dialog::BuildWindow(GameObject& base) {
    GameObject* frame = GameObject::Create("Window", &base);
    window = frame;
    AddSlicedImage(*frame, setting.backgroundImage);
    ViewUtil::InitLayoutBox(frame->Transform());
    // Only a starting size; Resize replaces it once the message box has a size.
    frame->Transform().sizeDelta = {480, 270};
    return *frame;
}

void Dialog::BuildTitle(GameObject& parent) {
    GameObject* object = GameObject::Create("Title", &parent);
    title = object;
    AddText(*object, GetFont(), TextAnchor::MiddleCenter, setting.titleFontSize, setting.titleColor,
            "タイトル文字列");
    RectTransform& box = object->Transform();
    // Anchored to both top corners: with a width delta of 0 the title keeps the window's width
    // whenever Resize changes it.
    box.anchorMin = {0, 1};
    box.anchorMax = {1, 1};
    box.pivot = {0.5f, 0.5f};
    box.sizeDelta = {0, setting.titleHeight};
    // With the defaults the centre lies 50 / 2 + 15 = 40 below the window's top edge, which leaves
    // the margin of 15 above the title.
    box.anchoredPosition = {0, -setting.titleHeight / 2 - setting.titleTopMargin};
}

void Dialog::BuildMessage(GameObject& parent) {
    GameObject* object = GameObject::Create("Message", &parent);
    message = object;
    Text& text = AddText(*object, GetFont(), TextAnchor::UpperCenter, setting.messageFontSize,
                         setting.messageColor, "メッセージ1\nメッセージ2\nメッセージ3");
    // Without wrapping, the longest line sets the preferred width, and the window grows to suit
    // it.
    text.wrap = false;
    ViewUtil::InitLayoutBox(object->Transform());
    object->Transform().sizeDelta = {0, 0};
    // With the defaults y is -2 * 50 - 15 - 30 = -145, which holds until Resize moves the box.
    object->Transform().anchoredPosition = {
        0, -2 * setting.titleHeight - setting.titleTopMargin - setting.messageVMargin};
    ContentSizeFitter& fitter = object->AddComponent<ContentSizeFitter>();
    fitter.horizontalFit = FitMode::PreferredSize;
    fitter.verticalFit = FitMode::PreferredSize;
    Quenbrook::ContentSizeNotify& notify = object->AddComponent<Quenbrook::ContentSizeNotify>();
    // The lambda holds a bare `this`, so the returned id must be kept for Unsubscribe. Copying is
    // deleted in the class, so the address stays the same for the dialog's whole life.
    resizeSubscription_ = notify.DimensionsChange.Subscribe([this](void*, const EventArgs&) { Resize(); });
}

void Dialog::BuildButtons(GameObject& parent, int buttonCount) {
    GameObject* group = GameObject::Create("Buttons", &parent);
    buttonGroup = group;
    HorizontalLayoutGroup& row = group->AddComponent<HorizontalLayoutGroup>();
    row.spacing = BUTTON_SPACING;
    row.childAlignment = TextAnchor::LowerCenter;
    row.childForceExpandWidth = false;
    row.childForceExpandHeight = false;
    RectTransform& box = group->Transform();
    box.sizeDelta = {360, 60};
    box.anchorMin = {0.5f, 0};
    box.anchorMax = {0.5f, 0};
    // The 30 is half of the row's starting height of 60, added because the position refers to the
    // row's centre when the pivot is centred.
    box.anchoredPosition = {0, setting.buttonsBottomMargin + 30};

    // Starts afresh, so that the indices used by Create and the count used by Resize cover this
    // build alone.
    button.clear();
    for (int i = 1; i <= buttonCount; ++i) {
        GameObject* object = GameObject::Create("Button0" + std::to_string(i), group);
        AddSlicedImage(*object, setting.buttonImage);
        object->AddComponent<Button>();
        ViewUtil::InitLayoutBox(object->Transform());
        object->Transform().anchorMin = {0, 1};
        object->Transform().anchorMax = {0, 1};
        object->Transform().sizeDelta = {setting.buttonWidth, setting.buttonHeight};
        // Create finds the label by the name "Text", so the two must stay the same.
        GameObject* label = GameObject::Create("Text", object);
        AddText(*label, GetFont(), TextAnchor::MiddleCenter, setting.buttonFontSize, setting.buttonColor,
                "Text" + std::to_string(i));
        label->Transform().StretchToParent();
        button.emplace_back(object);
    }
}

void Dialog::Resize() {
    GameObject* text = message.Get();
    GameObject* frame = window.Get();
    GameObject* row = buttonGroup.Get();
    if (!text || !frame || !row) {
        return;
    }
    const Rect messageBox = text->Transform().rect();
    // An empty box gives nothing to fit around, so the present sizes stay.
    if (messageBox.width == 0 || messageBox.height == 0) {
        return;
    }
    const float count = float(button.size());
    // Gaps lie only between buttons: two default buttons need 150 * 2 + 50 = 350. With none or
    // one, the width of a single button is used.
    const float rowWidth =
        count >= 2 ? setting.buttonWidth * count + BUTTON_SPACING * (count - 1) : setting.buttonWidth;
    const float rowHeight = setting.buttonHeight;
    row->Transform().sizeDelta = {rowWidth, rowHeight};
    // The wider of message and row decides the width. For a 300 x 80 message and two default
    // buttons this gives 350 + 2 * 20 = 390 by 50 + 15 + 80 + 2 * 30 + 60 + 20 = 285.
    frame->Transform().sizeDelta = {std::max(messageBox.width, rowWidth) + 2 * setting.messageHMargin,
                                    setting.titleHeight + setting.titleTopMargin + messageBox.height +
                                        2 * setting.messageVMargin + rowHeight + setting.buttonsBottomMargin};
    // Replaces the starting offset from BuildMessage; the default margin gives 30 / 2 = 15 upward
    // from the anchor.
    text->Transform().anchoredPosition = {0, setting.messageVMargin / 2};
}

}  // namespace Quenbrook::UI
