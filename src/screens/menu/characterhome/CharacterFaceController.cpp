// The expression preview.
#include "screens/menu/characterhome/CharacterFaceController.h"

#include <cmath>
#include <exception>
#include <vector>

#include "app/DebugUtil.h"
#include "app/SceneManager.h"
#include "engine/layer/Character.h"
#include "engine/layer/LayerPictures.h"
#include "engine/master/Loader.h"
#include "platform/core/Errors.h"
#include "platform/object/GameObject.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "screens/menu/home/ScreenRoute.h"

namespace {

using Quenbrook::NovelEngine::Character;
using Quenbrook::Platform::GameObject;

// Sizes move in tenths: rounding keeps ten steps down from 1 at exactly 0, never a little above it.
float Tenths(float value) {
    return std::round(value * 10) / 10;
}

// Fails with the same error whether the object is absent or lacks a T, so Initialize stops at the
// first control the scene does not provide.
template <class T>
T& Required(const Quenbrook::ControllerCore& controller, const char* name) {
    GameObject* object = controller.Find(name);
    T* component = object ? object->GetComponent<T>() : nullptr;
    if (!component) {
        throw Quenbrook::ScriptDataException(std::string("object not found. name = ") + name);
    }
    return *component;
}

}  // namespace

void CharacterFaceController::Initialize() {
    partsData = Quenbrook::Text::Loader::IndexedTab("data", Character::PARTS_TABLE, 0);
    // Draw and RemoveFigure quietly do nothing without a canvas, so its absence is reported here,
    // where it can still be noticed.
    mainCanvas = Find("MainCanvas");
    if (!mainCanvas.Get()) {
        throw Quenbrook::ScriptDataException("object not found. name = MainCanvas");
    }
    ScreenRoute::BindButton(*this, "BackButton", [] {
        Quenbrook::SceneManager::LoadScene("ScenarioMain", Quenbrook::LoadMode::Single);
    });
    ScreenRoute::BindButton(*this, "SizeMinus", [this] { OnSizeMinus(); });
    ScreenRoute::BindButton(*this, "SizePlus", [this] { OnSizePlus(); });
    ScreenRoute::BindButton(*this, "SizeReset", [this] { OnSizeReset(); });

    auto& list = Required<Quenbrook::Platform::Dropdown>(*this, "CharacterList");
    auto& input = Required<Quenbrook::Platform::InputField>(*this, "CharacterParts");
    characterList = &list;
    characterParts = &input;
    std::vector<std::string> keys;
    // The capacity only saves reallocations; a longer table is listed in full.
    keys.reserve(LIST_CAPACITY);
    for (const auto& [key, row] : partsData) {
        keys.push_back(key);
    }
    list.ClearOptions();
    // The options are the table's keys themselves, which lets SelectedImage turn the chosen entry
    // straight back into a key for partsData. They are filled in before the listener is added, so
    // filling the list cannot call it.
    list.AddOptions(keys);
    list.onValueChanged.AddListener([this](int index) { OnSelectCharacter(index); });
    // After the list's own click handler, which opens the list.
    list.gameObject().AddComponent<Quenbrook::Platform::EventTrigger>().AddListener(
        Quenbrook::Platform::EventTriggerType::PointerClick,
        [this](Quenbrook::Platform::PointerEventData&) { OnListReleased(); });
    input.onEndEdit.AddListener([this](const std::string& parts) { OnEndEdit(parts); });
    // The value is set silently and the handler then called by hand. The first portrait is thus
    // drawn exactly once, whatever value the list had before.
    list.SetValueWithoutNotify(0);
    OnSelectCharacter(0);
}

std::string CharacterFaceController::SelectedImage() const {
    const auto* list = characterList.Get();
    // The negative test comes before the cast to size_t, and an index past the end is refused too,
    // so an empty list gives an empty code instead of a read out of bounds.
    if (!list || list->value() < 0 || size_t(list->value()) >= list->options.size()) {
        return "";
    }
    return list->options[size_t(list->value())];
}

void CharacterFaceController::OnSelectCharacter(int index) {
    auto* input = characterParts.Get();
    // The portrait comes from the list's own value; `index` serves only to decide whether the
    // scroll position is remembered.
    const Quenbrook::Text::IndexedRows::Row* row = partsData.Find(SelectedImage());
    if (!input || !row) {
        return;
    }
    // Column 4 holds the default parts code, and a row with fewer than five columns gives an empty
    // one. The text must be in the input before Draw, which reads it from there. It is set without
    // notice, so the input's handlers do not run for it.
    input->SetTextWithoutNotify(row->size() > 4 ? (*row)[4] : std::string());
    Draw();
    input->ActivateInputField();
    // The first entry is left out, so the call from Initialize keeps the starting value of 1. If
    // the list has no scroll area at this moment, the previous position stays as well.
    if (index != 0) {
        if (const auto* scroll = characterList.Get() ? characterList.Get()->ListScrollRect() : nullptr) {
            lastScrollPosition = scroll->verticalNormalizedPosition();
        }
    }
}

void CharacterFaceController::OnListReleased() {
    auto* list = characterList.Get();
    // A tap can also leave the list closed, and then there is nothing to scroll.
    if (auto* scroll = list && list->IsExpanded() ? list->ListScrollRect() : nullptr) {
        scroll->SetVerticalNormalizedPosition(lastScrollPosition);
    }
}

void CharacterFaceController::OnEndEdit(const std::string& parts) {
    (void)parts;  // the input holds it
    Draw();
}

void CharacterFaceController::OnSizeMinus() {
    // Size and height change together: 1 at -180, 0.9 at -150, 0.7 at -90, down to 0 at 120. The
    // rounding in Tenths makes this test stop at exactly 0, so no further step can turn the size
    // negative.
    if (imageSize > 0) {
        imageSize = Tenths(imageSize - 0.1f);
        imagePos += POS_STEP;
        Draw();
    }
}

void CharacterFaceController::OnSizePlus() {
    // The exact reverse of OnSizeMinus, so going down and up again returns to the same pair of
    // values. At the full size of 1 the button does nothing and does not redraw.
    if (imageSize < 1) {
        imageSize = Tenths(imageSize + 0.1f);
        imagePos -= POS_STEP;
        Draw();
    }
}

void CharacterFaceController::OnSizeReset() {
    // Nothing is drawn here. The new values apply from the next choice, edit or step down; a step
    // up does nothing at size 1.
    imageSize = START_SIZE;
    imagePos = START_POS;
    RemoveFigure();
}

void CharacterFaceController::RemoveFigure() {
    GameObject* canvas = mainCanvas.Get();
    GameObject* previous = canvas ? canvas->Find(FIGURE) : nullptr;
    if (!previous) {
        return;
    }
    // Destroy may leave the object in place for a while, unlike DestroyImmediate. Under its old
    // name it could be found in place of the figure Draw creates right afterwards, so it is
    // renamed first.
    previous->name = REMOVED_FIGURE;
    Quenbrook::NovelEngine::LayerPictures::ClearImages(*previous, true);
    GameObject::Destroy(previous);
}

void CharacterFaceController::Draw() {
    // The old figure goes before anything is checked or loaded, so every early return and every
    // failure below leaves the canvas without a figure and never with an outdated one.
    RemoveFigure();
    GameObject* canvas = mainCanvas.Get();
    const std::string imgCode = SelectedImage();
    const Quenbrook::Text::IndexedRows::Row* row = partsData.Find(imgCode);
    if (!canvas || !row || row->size() < 2) {
        return;
    }
    GameObject* figure = nullptr;
    try {
        // The picture and the template, whose name is in column 1, are loaded before the object is
        // created. If either fails, `figure` is still null and there is nothing to take down.
        auto body = Character::LoadImage(imgCode);
        const Quenbrook::Platform::TemplateData data = Quenbrook::NovelEngine::LayerPictures::LoadTemplate(
            Character::I(), Character::PREFAB_BUNDLE, (*row)[1]);
        figure = Quenbrook::Platform::SceneLoader::Instantiate(data, canvas);
        figure->name = FIGURE;
        // The size must be read from the body here, because the LoadPartsImage call below moves
        // the picture away.
        figure->Transform().sizeDelta = {body->Width(), body->Height()};
        const std::string parts = characterParts.Get() ? characterParts.Get()->text() : std::string();
        Character::LoadPartsImage(*figure, std::move(body), *row, parts);
        // Resize sets the portrait's own scale, and the preview size is then multiplied into it: a
        // scale of 0.8 at size 0.5 gives 0.4. In the other order the preview size would be lost.
        // Depth is left alone.
        Character::Resize(imgCode, 1, 0, figure->Transform());
        const auto scale = figure->Transform().localScale;
        figure->Transform().localScale = {scale.x * imageSize, scale.y * imageSize, scale.z};
        figure->Transform().SetLocalPosition({Character::GetPosX(0), imagePos, 0});
    } catch (const std::exception& error) {
        DebugUtil::LogError(std::string("the figure cannot be drawn : ") + error.what());
        // A code that fails in LoadPartsImage leaves a figure already on the canvas, possibly half
        // dressed. It is removed at once instead of waiting for the next Draw.
        if (figure) {
            Quenbrook::NovelEngine::LayerPictures::ClearImages(*figure, true);
            GameObject::DestroyImmediate(figure);
        }
    }
}
