// The gallery's model: which character and page it shows, and what the player has seen of each still.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/ModelBase.h"

class GalleryModel : public Quenbrook::ModelBase {
  public:
    // One character's stills as the grid shows them.
    struct galleryCharData {
        // The first variant ("_01") of every still in list order, and whether that variant was seen.
        std::vector<std::pair<std::string, bool>> thumbList;
        // Per first-variant id: {variants seen, variants listed}.
        std::map<std::string, std::array<int, 2>> collectList;
    };

    // The character shown (1 to 5); 0 means the first character, set when the model is created.
    static inline int charId = 0;
    // Whether the gallery was opened from the home screen (else from a character's home screen).
    static inline bool fromHome = false;
    // The page shown last; kept while the player goes to the still viewer and back.
    static inline int pageId = 0;

    // Hands the gallery's character to the character home screen before the back button loads it; that
    // screen installs it. Without one, the character home opens on whatever it had.
    static inline std::function<void(int charId)> characterHomeCharId;

    void Initialize() override;

    // The grid data of a character: its gallery list ("gallery_<char:2>" in "data") against the variants
    // recorded as seen in the global save data. A listed id that is not three parts joined by "_" raises
    // ScriptDataException "invalid gallery id. file=gallery_<char:2>,id=<id>".
    static galleryCharData getCharGalleryInfo(int charId);
};
