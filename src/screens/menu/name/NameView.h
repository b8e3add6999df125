// The name entry's view: its decision button, title and notice pictures per language, and the name field.
#pragma once

#include <string>

#include "app/ViewBase.h"

namespace Quenbrook::Platform {
class InputField;
}

class NameView : public Quenbrook::ViewBase {
  public:
    static constexpr const char* BUNDLE = "ui/name";
    static constexpr const char* NAME_FIELD = "NameField";

    NameView();

    // The field "NameField"; ScriptDataException "object not found. name = NameField" when the scene lacks
    // it or it is not a text field.
    Quenbrook::Platform::InputField& NameField() const;
    // Shows `hint` in the field's placeholder, when that is a text.
    void SetPlaceholder(const std::string& hint) const;
};
