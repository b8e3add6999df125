// The name entry's pictures and its field.
#include "screens/menu/name/NameView.h"

#include "platform/core/Errors.h"
#include "platform/object/GameObject.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

// Registers the entry's three pictures and gives access to its text field. NameField searches for
// the object on each call and throws when it is missing, and SetPlaceholder goes through it, so it
// can throw too.
NameView::NameView() {
    using Quenbrook::ViewAssetType;
    SetViewItems({
        ViewItem("DecisionButton", ViewAssetType::Button, BUNDLE, true),
        ViewItem("TitleImage", ViewAssetType::Image, BUNDLE, true),
        ViewItem("NoticeImage", ViewAssetType::Image, BUNDLE, true),
    });
}

Quenbrook::Platform::InputField& NameView::NameField() const {
    Quenbrook::Platform::GameObject* object = Find(NAME_FIELD);
    auto* field = object ? object->GetComponent<Quenbrook::Platform::InputField>() : nullptr;
    if (!field) {
        throw Quenbrook::ScriptDataException(std::string("object not found. name = ") + NAME_FIELD);
    }
    return *field;
}

void NameView::SetPlaceholder(const std::string& hint) const {
    // An empty placeholder or one that is not a Text gives null here, and the hint is dropped
    // without an error.
    if (auto* text = dynamic_cast<Quenbrook::Platform::Text*>(NameField().placeholder.Get())) {
        text->SetText(hint);
    }
}
