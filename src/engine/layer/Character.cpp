// Character layers: templates dressed with parts, sizes and positions.
#include "engine/layer/Character.h"

#include <array>
#include <cstdio>
#include <unordered_map>

#include "app/localization/TableText.h"
#include "engine/NovelException.h"
#include "engine/layer/CharacterTables.h"
#include "engine/layer/LayerLine.h"
#include "engine/layer/LayerManager.h"
#include "engine/layer/LayerPictures.h"
#include "engine/layer/Utility.h"
#include "platform/object/GameObject.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Image.h"

namespace Quenbrook::NovelEngine {

namespace {

using Platform::GameObject;
using Platform::Image;

// Builds character figures from script codes and swaps them into the layer registry. LoadLayer
// works out the placement first, lets BuildFigure load the body and, when the parts table has a
// row, a template that LoadPartsImage dresses, and hands over only a finished figure. Load shares
// that building path but stays outside the registry. Restore and Update translate script lines:
// the first builds a new figure, the second edits the one already on the layer.
constexpr std::array<float, 13> POSITION_X{-350, -300, -250, -200, -150, -100, 0,
                                           100,  150,  200,  250,  300,  350};

// Where a character stands: from its size and position codes, worked out before anything is built.
struct Placement {
    float x = 0;
    float y = 0;
    float scale = 1;
};

// An adjust row (key, y, scale) wins over the defaults, so a size outside 1 to 4 is accepted when
// the table has a row for it. Without a row, size 3 at position 2 gives x 150, y -20 and scale
// 0.6.
Placement Place(const std::string& imgCode, int size, int position) {
    Placement placement;
    const Character::Row adjust = Character::GetAdjustData(imgCode, size);
    if (!adjust.empty()) {
        if (adjust.size() < 3) {
            throw ScriptDataException("invalid character adjust data. key=" + adjust[0]);
        }
        placement.y = ParseFloat(adjust[1]);
        placement.scale = ParseFloat(adjust[2]);
    } else {
        switch (size) {
            case 1:
                placement = {0, -180, 1};
                break;
            case 2:
                placement = {0, -200, 0.95f};
                break;
            case 3:
                placement = {0, -20, 0.6f};
                break;
            case 4:
                placement = {0, 0, 0.5f};
                break;
            default:
                throw ScriptDataException("invalid size. value=" + std::to_string(size));
        }
    }
    // Set last, because the default assignments above replace the whole struct and put x back to
    // 0.
    placement.x = Character::GetPosX(position);
    return placement;
}

void Apply(const Placement& placement, Platform::RectTransform& layout) {
    layout.SetLocalPosition({placement.x, placement.y, 0});
    layout.localScale = {placement.scale, placement.scale, 1};
}

// A part's picture: the part name's ASCII letters and the code in two digits ("eye", 3 -> "eye_03").
std::string PartPictureName(const std::string& partName, int code) {
    // Digits and other signs in the part name are dropped, so "eye2" and "eye" lead to the same
    // picture name. Two digits are a minimum width: code 100 gives "_100".
    std::string letters;
    for (const char c : partName) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            letters += c;
        }
    }
    char number[16];
    std::snprintf(number, sizeof number, "_%02d", code);
    return letters + number;
}

// The body alone: an object with an image control at the picture's size.
GameObject* PlainFigure(GameObject* parent, const std::string& name, std::shared_ptr<Platform::Sprite> body) {
    GameObject* figure = GameObject::Create(name, parent);
    Image& image = figure->AddComponent<Image>();
    image.sprite = std::move(body);
    image.raycastTarget = false;
    image.SetNativeSize();
    return figure;
}

// The character's figure under `parent`: the dressed template when the parts table has a row, else the
// body alone. On failure nothing is left under `parent`, and pictures only it showed are released.
GameObject* BuildFigure(GameObject* parent, const std::string& imgCode, const std::string& partsCode) {
    // The body is loaded before anything is created, so a missing picture fails with nothing to
    // undo.
    std::shared_ptr<Platform::Sprite> body = Character::LoadImage(imgCode);
    const Character::Row row = Character::GetPartsData(imgCode);
    if (row.empty()) {
        return PlainFigure(parent, imgCode, std::move(body));
    }
    // Columns 1 to 3 are the template, the parts archive suffix and the part names. Column 4, the
    // default codes, may be absent as long as a parts code is passed in.
    if (row.size() < 4) {
        throw ScriptDataException("invalid character parts data. key=" + imgCode);
    }
    const Platform::TemplateData data =
        LayerPictures::LoadTemplate(Character::I(), Character::PREFAB_BUNDLE, row[1]);
    GameObject* figure = Platform::SceneLoader::Instantiate(data, parent);
    try {
        Character::LoadPartsImage(*figure, std::move(body), row, partsCode);
    } catch (...) {
        // The pictures are cleared while the figure still exists, since its image controls are
        // needed to find them; then the figure is destroyed and the original error goes on to the
        // caller.
        LayerPictures::ClearImages(*figure, true);
        GameObject::DestroyImmediate(figure);
        throw;
    }
    return figure;
}

}  // namespace

std::shared_ptr<Platform::Sprite> Character::LoadImage(const std::string& id) {
    return LayerPictures::Load(I(), {id});
}

float Character::GetPosX(int code) {
    if (code < -6 || code > 6) {
        throw ScriptDataException("invalid position code. value=" + std::to_string(code));
    }
    // Code -6 is index 0, code 0 is index 6 and code 6 is index 12. The steps are uneven: code 1
    // gives 100, code 2 gives 150.
    return POSITION_X[size_t(code + 6)];
}

void Character::Resize(const std::string& imgCode, int size, int position, Platform::RectTransform& layout) {
    // Place either completes or throws before Apply runs, so a bad code leaves the layout
    // unchanged.
    Apply(Place(imgCode, size, position), layout);
}

Character::Row Character::GetAdjustData(const std::string& imgCode, int sizeCode) {
    // The key joins image code and size: "c01" with size 2 is looked up as "c01@2".
    const Row* row = CharacterTables::Adjust().Find(imgCode + "@" + std::to_string(sizeCode));
    // Returned as a copy, so the caller's row stays valid after ResetTables.
    return row == nullptr ? Row() : *row;
}

Character::Row Character::GetPartsData(const std::string& imgCode) {
    const Row* row = CharacterTables::Parts().Find(imgCode);
    return row == nullptr ? Row() : *row;
}

void Character::ResetTables() {
    CharacterTables::Reset();
}

void Character::LoadPartsImage(GameObject& base, std::shared_ptr<Platform::Sprite> body, const Row& partsRow,
                               const std::string& parts) {
    std::unordered_map<std::string, Image*> controls;
    for (Image* image : base.GetComponentsInChildren<Image>(true)) {
        controls.emplace(image->gameObject().name, image);  // the first of a name wins
    }
    // A template without a "body" control is accepted; the body picture is then simply not shown.
    if (const auto found = controls.find("body"); found != controls.end()) {
        found->second->sprite = std::move(body);
        found->second->SetNativeSize();
    }
    // With an empty parts code the default in column 4 is needed, so the row must have five
    // elements instead of four.
    if (partsRow.size() < 4 || (parts.empty() && partsRow.size() < 5)) {
        throw ScriptDataException("invalid character parts data. key=" +
                                  (partsRow.empty() ? std::string() : partsRow[0]));
    }
    const std::string& code = parts.empty() ? partsRow[4] : parts;
    const Text::Row names = Text::Split(partsRow[3], '/');
    const Text::Row codes = Text::Split(code, code.find('/') != std::string::npos ? '/' : '-');
    if (names.size() != codes.size()) {
        throw ScriptDataException("not match parts data. master=" + partsRow[3] + ",parts=" + code);
    }
    const std::string archive = std::string(PARTS_BUNDLE_PREFIX) + partsRow[2];
    // Names and codes pair up by index: "eye/mouth" with "3-0" shows "eye_03" on the control "eye"
    // and switches "mouth" off.
    for (size_t i = 0; i < names.size(); ++i) {
        const int number = ParseInt(codes[i]);
        const auto control = controls.find(names[i]);
        if (control == controls.end()) {
            throw ScriptDataException("not found parts image. name=" + names[i] + ",template=" + partsRow[1]);
        }
        Image& image = *control->second;
        if (number == 0) {
            // The picture is taken off the control before Release, so this control no longer holds
            // it at that point.
            std::shared_ptr<Platform::Sprite> shownBefore = std::move(image.sprite);
            image.sprite = nullptr;
            LayerPictures::Release(shownBefore);
            image.SetEnabled(false);
            continue;
        }
        image.sprite = LayerPictures::Load(I(), archive, PartPictureName(names[i], number));
        image.SetNativeSize();
        // Enabled explicitly, because the control may have been switched off before.
        image.SetEnabled(true);
    }
}

GameObject* Character::LoadLayer(float layerId, const std::string& imgCode, int sizeCode, int positionCode,
                                 const std::string& partsCode, float alpha) {
    LayerManager::CheckIndex(layerId);
    // Index, size and position are checked before any picture is loaded.
    const Placement placement = Place(imgCode, sizeCode, positionCode);
    // Built beside the old layer, which goes only once the new one is complete: a failure leaves the
    // layers as they were, and pictures both show stay decoded.
    GameObject* figure = BuildFigure(LayerManager::GetCanvas(layerId), imgCode, partsCode);
    LayerManager::Set(layerId, LayerItem::CHARACTER, figure);
    Apply(placement, figure->Transform());
    // At 1 the images keep the alpha they were built with.
    if (alpha != 1) {
        Utility::SetImageAlpha(figure->GetComponentsInChildren<Image>(true), alpha);
    }
    return figure;
}

// Scale and position are used as given, without Place, so the adjust table has no effect here.
GameObject* Character::Load(GameObject* parent, const std::string& imgCode, float scale,
                            Platform::Vector3 position, const std::string& partsCode) {
    GameObject* figure = BuildFigure(parent, imgCode, partsCode);
    figure->Transform().SetLocalPosition(position);
    figure->Transform().localScale = {scale, scale, 1};
    return figure;
}

void Character::Restore(const ScriptLine& line) {
    LayerLine::RequireElements(line, 5);
    const float layer = Layer::CHARACTER + ParseFloat(line[1]);
    LoadLayer(layer, line[2], ParseInt(line[3]), ParseInt(line[4]),
              line.size() >= 6 ? line[5] : std::string(), 1);
    // Recorded only after LoadLayer has returned, so a failed load does not record its line.
    LayerManager::SetData(layer, LayerLine::Joined(line));
}

// z is kept in both forms, and y too unless the type is MOVE. From (0, -180, 0), the element
// "3/-2" gives (-150, -180, 0).
Platform::Vector3 Character::GetUpdateToPos(Platform::Vector3 position, int type,
                                            const std::vector<std::string>& values) {
    if (type == int(CharacterUpdateType::MOVE)) {
        if (values.size() < 3) {
            throw ScriptDataException("invalid parameters : " + Text::Join(values, "/"));
        }
        return {ParseFloat(values[1]), ParseFloat(values[2]), position.z};
    }
    if (values.size() < 2) {
        throw ScriptDataException("invalid parameters : " + Text::Join(values, "/"));
    }
    return {GetPosX(ParseInt(values[1])), position.y, position.z};
}

void Character::Update(const ScriptLine& line) {
    LayerLine::RequireElements(line, 2);
    GameObject* figure = LayerManager::Get(Layer::CHARACTER + float(ParseInt(line[1])));
    // Every element is read before any is applied, so a bad element changes nothing.
    Platform::Vector3 position = figure->Transform().localPosition();
    std::optional<float> alpha;
    // Moves build on one another in order: "2/10/20" followed by "3/1" ends at x 100, y 20. Of
    // several fades the last one counts, and an element of another type is ignored.
    for (size_t i = 2; i < line.size(); ++i) {
        const Text::Row values = Text::Split(line[i], '/');
        const int type = ParseInt(values[0]);
        if (type == int(CharacterUpdateType::MOVE) || type == int(CharacterUpdateType::MOVE2)) {
            position = GetUpdateToPos(position, type, values);
        } else if (type == int(CharacterUpdateType::FADE)) {
            if (values.size() < 2) {
                throw ScriptDataException("invalid parameters : " + LayerLine::Joined(line));
            }
            alpha = ParseFloat(values[1]);
        }
    }
    figure->Transform().SetLocalPosition(position);
    // Without a fade element the images keep their current alpha.
    if (alpha) {
        Utility::SetImageAlpha(figure->GetComponentsInChildren<Image>(true), *alpha);
    }
}

}  // namespace Quenbrook::NovelEngine
