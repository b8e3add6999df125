// Character layers: a body picture dressed with face parts from a template, sized and placed by codes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/object/SingletonObject.h"
#include "assets/loaders/PictureLoaders.h"
#include "engine/ScriptLine.h"
#include "platform/core/Math.h"
#include "platform/render/Sprite.h"

namespace Quenbrook::Platform {
class GameObject;
class RectTransform;
}  // namespace Quenbrook::Platform

namespace Quenbrook::NovelEngine {

// The kinds of change in an element of a "キャラクター更新" line ("type/values…").
enum class CharacterUpdateType : int32_t { FADE = 1, MOVE = 2, MOVE2 = 3 };

class Character : public Object::SingletonObject<CharacterImpl> {
  public:
    using Row = std::vector<std::string>;

    // Archive of the character templates, and the prefix of the parts archives.
    static constexpr const char* PREFAB_BUNDLE = "character_prefab";
    static constexpr const char* PARTS_BUNDLE_PREFIX = "character_parts_";
    // The character tables of the archive "data".
    static constexpr const char* ADJUST_TABLE = "character_adjust";
    static constexpr const char* PARTS_TABLE = "character_parts";

    // Replaces the layer at `layerId` (a layer index) by character `imgCode`: its template dressed with the
    // parts of `partsCode` (the table's default when empty) when "character_parts" has a row for it, else
    // the body picture alone; sized by `sizeCode`, placed by `positionCode`, with `alpha` on every image.
    // A missing picture or template, a parts code that does not match the part names, or a bad size or
    // position code raises its error and leaves the layers as they were.
    static Platform::GameObject* LoadLayer(float layerId, const std::string& imgCode, int sizeCode,
                                           int positionCode, const std::string& partsCode, float alpha);
    // The same outside the layer registry, as a child of `parent` at `position` with scale `scale`.
    static Platform::GameObject* Load(Platform::GameObject* parent, const std::string& imgCode, float scale,
                                      Platform::Vector3 position, const std::string& partsCode);
    static std::shared_ptr<Platform::Sprite> LoadImage(const std::string& id);

    // "キャラクター表示" line (layer, image code, size, position[, parts]): shows it on
    // Layer::CHARACTER + layer and records the line.
    static void Restore(const ScriptLine& line);
    // "キャラクター更新" line (layer, "type/values…"…), applied at once to the layer's character.
    static void Update(const ScriptLine& line);

    // x of position code -6 .. 6; another code raises ScriptDataException "invalid position code.
    // value=<code>".
    static float GetPosX(int code);
    // Places `layout` for the size and position codes: the adjust row of (imgCode, size), else the size's
    // default (another size raises ScriptDataException "invalid size. value=<size>").
    static void Resize(const std::string& imgCode, int size, int position, Platform::RectTransform& layout);
    // The position after a move element split at "/" (`values`[0] is the type): MOVE gives
    // (values[1], values[2], z); otherwise x becomes GetPosX(values[1]).
    static Platform::Vector3 GetUpdateToPos(Platform::Vector3 position, int type,
                                            const std::vector<std::string>& values);

    // The table rows (key first), or an empty row when there is none.
    static Row GetAdjustData(const std::string& imgCode, int sizeCode);
    static Row GetPartsData(const std::string& imgCode);
    // Dresses a template: the image control "body" shows `body`, each part's control its picture of the
    // parts code (0 switches the control off). The code is split at "/" when it has one, else at "-"; a
    // count that differs from the part names raises ScriptDataException
    // "not match parts data. master=<names>,parts=<code>".
    static void LoadPartsImage(Platform::GameObject& base, std::shared_ptr<Platform::Sprite> body,
                               const Row& partsRow, const std::string& parts);

    // Forgets the character tables, so the next use reads them again (tests).
    static void ResetTables();
};

}  // namespace Quenbrook::NovelEngine
