// The home screen's greeting.
#include "screens/menu/home/HomeView.h"

#include <algorithm>
#include <exception>

#include "app/DebugUtil.h"
#include "app/Math.h"
#include "assets/Application.h"
#include "data/UserData.h"
#include "engine/layer/Character.h"
#include "engine/layer/LayerPictures.h"
#include "engine/text/Hyphenation.h"
#include "platform/core/Errors.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Text.h"
#include "screens/menu/home/HomeModel.h"

namespace {

using Quenbrook::LanguageCode;
using Quenbrook::Platform::GameObject;

// Fills the home screen: the constructor registers the button pictures, and OnInitView draws a
// character, combines it with the current hour into a text id, and sets figure, name and message
// from that one id so that they agree. The figure lives in homeChar and is removed before its
// successor is made. A missing scene object throws, while a figure that fails to load is only
// logged.
constexpr const char* BUTTONS[] = {"ConfigButton",   "AccountButton", "StoryButton",   "LoadButton",
                                   "ContinueButton", "GalleryButton", "PrologueButton"};

}  // namespace

HomeView::HomeView() {
    std::vector<ViewItem> items;
    for (const char* name : BUTTONS) {
        items.emplace_back(name, Quenbrook::ViewAssetType::Button, BUNDLE, true);
    }
    SetViewItems(std::move(items));
}

// The cast drops the fraction, so a draw of 5.7 gives 5. The upper bound is 6 rather than 5 so
// that the last character gets as wide a range as the others.
int HomeView::PickCharacter() {
    // Random includes its maximum: the rare 6 counts as the last character.
    const int drawn = int(Quenbrook::Math::Random(1, float(HomeModel::CHARACTER_COUNT + 1)));
    return std::clamp(drawn, 1, HomeModel::CHARACTER_COUNT);
}

void HomeView::OnInitView(LanguageCode lang) {
    const int charId = PickCharacter();
    const int band = HomeModel::TimeBand(Quenbrook::Application::DateTime().hour);
    const std::string textId = HomeModel::TextId(charId, band);
    shownCharId = charId;
    shownTextId = textId;
    ShowFigure(textId);
    TextOf(NAME_PLATE).SetText(HomeModel::NameText(textId, lang));
    // The name plate follows `lang`, but the message follows the saved main language, so the two
    // differ when a caller passes another language.
    const auto mainLanguage = static_cast<LanguageCode>(UserData::global.mainLanguage);
    Quenbrook::Platform::Text& message = TextOf(MESSAGE);
    message.SetText(
        Quenbrook::Text::Hyphenation::TextChange(message, HomeModel::MessageText(textId, mainLanguage)));
}

void HomeView::ShowFigure(const std::string& textId) {
    // The old figure goes first, so after a failed load homeChar is empty instead of showing a
    // character that does not match the new name and message.
    RemoveFigure();
    GameObject* parent = Find(FIGURE_PARENT);
    if (!parent) {
        throw Quenbrook::ScriptDataException(std::string("object not found. name = ") + FIGURE_PARENT);
    }
    const HomeModel::Figure figure = HomeModel::CharacterRow(textId);
    // The home screen leads everywhere: a figure that cannot be drawn must not keep its buttons from working.
    try {
        homeChar = Quenbrook::NovelEngine::Character::Load(parent, figure.imageCode, FIGURE_SCALE, {0, 0, 0},
                                                           figure.partsCode);
    } catch (const std::exception& error) {
        DebugUtil::LogError(std::string("the home figure cannot be shown : ") + error.what());
    }
}

void HomeView::RemoveFigure() {
    GameObject* previous = homeChar.Get();
    // The reference is emptied before the object is destroyed, so homeChar does not point at a
    // figure that is being taken down.
    homeChar = nullptr;
    if (!previous) {
        return;
    }
    // The pictures are reached through the object, so they have to be released before it is
    // destroyed.
    Quenbrook::NovelEngine::LayerPictures::ClearImages(*previous, true);
    GameObject::DestroyImmediate(previous);
}

void HomeView::OnDestroy() {
    if (GameObject* figure = homeChar.Get()) {
        Quenbrook::NovelEngine::LayerPictures::ClearImages(*figure, true);
    }
}

Quenbrook::Platform::Text& HomeView::TextOf(const char* objectName) const {
    GameObject* object = Find(objectName);
    // A missing object and an object without a Text component end in the same exception.
    auto* text = object ? object->GetComponent<Quenbrook::Platform::Text>() : nullptr;
    if (!text) {
        throw Quenbrook::ScriptDataException(std::string("object not found. name = ") + objectName);
    }
    return *text;
}
