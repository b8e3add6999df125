// The authored animation objects around a chapter (the card, the ending, the black screen), built from
// their templates under a parent and laid over it.
#pragma once

#include <string>

namespace Quenbrook::Platform {
class GameObject;
}

class AnimationTemplate {
  public:
    static constexpr const char* BUNDLE = "ui/scenariomain";

    // Builds the template `name` of the archive `bundle` under `parent` with size delta 0, no offset from
    // its anchors and scale 1 (the template's anchors stretch it over the parent). A missing archive or
    // template raises the archive's error, a bad template its SceneFileError; nothing is left behind.
    static Quenbrook::Platform::GameObject* Instantiate(const std::string& bundle, const std::string& name,
                                                        Quenbrook::Platform::GameObject* parent);
};
