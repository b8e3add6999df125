// What the text display adds to the interpreter: the name plate decision before every command and the
// redraw of the message box in another language.
#pragma once

#include "app/localization/LanguageCode.h"

namespace Quenbrook::Text {

class TextDisplay {
  public:
    // Sets the interpreter's name plate and language hooks, unless they are already set.
    static void Install();
    // Clears both hooks (tests).
    static void Uninstall();

    // Redraws the message box from the message list in `lang`: the texts of the listed lines joined by
    // "\n", the placeholders replaced and the line breaks applied; the plate shows the last named speaker
    // of the list in `lang`. A line still typing completes first. Nothing happens for an empty list.
    static void ChangeLanguage(LanguageCode lang);
};

}  // namespace Quenbrook::Text
