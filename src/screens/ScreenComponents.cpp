// The screens' component table entries.
#include "screens/ScreenComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "screens/scenario/log/TouchRelease.h"
#include "screens/scenario/main/FavoriteAnimation.h"
#include "screens/scenario/opening/CameraScript.h"
#include "screens/scenario/opening/ChapterEndScript.h"
#include "screens/scenario/opening/ChapterStartScript.h"
#include "screens/scenario/opening/CharacterIntroScript.h"

namespace Quenbrook {

// Fills the registry handed in, pairing each type-name string with a component class. Three of the
// entries also pass a reader function, which copies named fields from a FieldReader into the
// component; the other three pass none, so no field of theirs is read here.
void RegisterScreenComponents(Platform::ComponentRegistry& registry) {
    registry.Register<TouchRelease>("TouchRelease");
    registry.Register<FavoriteAnimation>("FavoriteAnimation");
    registry.Register<ChapterStartScript>("ChapterStartScript");
    registry.Register<ChapterEndScript>("ChapterEndScript",
                                        [](ChapterEndScript& script, Platform::FieldReader& f) {
                                            // The strings are the names asked of the reader,
                                            // separate from the C++ member names, so renaming a
                                            // member must leave its string alone.
                                            f.Read("languageNumber", script.languageNumber);
                                            f.ReadReferenceList("textsImage", script.textsImage);
                                        });
    registry.Register<CharacterIntroScript>("CharacterIntroScript",
                                            [](CharacterIntroScript& script, Platform::FieldReader& f) {
                                                f.ReadReference("director", script.director);
                                            });
    registry.Register<CameraScript>("CameraScript", [](CameraScript& script, Platform::FieldReader& f) {
        // `cam` is read as a reference, while the three fields below are read as plain values.
        f.ReadReference("cam", script.cam);
        f.Read("width", script.width);
        f.Read("height", script.height);
        f.Read("pixelPerUnit", script.pixelPerUnit);
    });
}

}  // namespace Quenbrook
