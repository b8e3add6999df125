// The still viewer's model: the still the player tapped in the gallery and whether the viewer may move.
#pragma once

#include <string>
#include <vector>

#include "app/ModelBase.h"

class GalleryThumbnailModel : public Quenbrook::ModelBase {
  public:
    // The character of the still; 0 means the first character, set when the model is created.
    static inline int charId = 0;
    // The still tapped: its first variant's full id ("001_02_01").
    static inline std::string charThumbnail;
    // True while no move is running (set when the model is created).
    static inline bool buttonFlg = true;

    void Initialize() override;

    // The seen variants of the still named `thumbName` (its still number is the part after the character),
    // as the global save data stores them ("02_01", "02_03"), in the order they were first seen; empty when
    // the character has no record.
    static std::vector<std::string> getSteelIds(const std::string& thumbName);
};
