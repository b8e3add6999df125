// The "キャラクター更新" command.
#include "engine/commands/CharacterUpdate.h"

#include "app/localization/TableText.h"
#include "engine/Context.h"
#include "engine/NovelException.h"
#include "engine/command/CommandTag.h"
#include "engine/commands/LayerAlpha.h"
#include "engine/commands/LayerRecord.h"
#include "engine/layer/Character.h"
#include "engine/layer/LayerManager.h"
#include "platform/core/Tween.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Image.h"

namespace Quenbrook::NovelEngine::Command {

namespace {

// Turns one portrait line into a list of effects and runs the known ones as tweens on the layer's
// object. Validate fills layerId and effects, which the undo line, forward play and Start all
// read, so it has to run first. Start counts the tweens it creates in running_, and OnTweenEnd
// counts them down until the line is complete. The tweens hold the object's id and look it up on
// each step, so a portrait removed halfway is simply skipped.
constexpr int FADE = static_cast<int>(CharacterUpdateType::FADE);
constexpr int MOVE = static_cast<int>(CharacterUpdateType::MOVE);
constexpr int MOVE2 = static_cast<int>(CharacterUpdateType::MOVE2);

// Fields of each kind, type included: 1/alpha/seconds, 2/x/y/seconds, 3/position code/seconds.
size_t FieldCount(int type) {
    return type == MOVE ? 4 : 3;
}

// An id that no longer resolves gives the zero vector, so callers need no null check of their own.
Platform::Vector3 LocalPosition(uint64_t layer) {
    Platform::GameObject* object = Platform::GameObject::FromId(layer);
    return object == nullptr ? Platform::Vector3{} : object->Transform().localPosition();
}

}  // namespace

// The pointer leads into effects and holds only until that vector next changes.
const CharacterUpdate::Effect* CharacterUpdate::Find(CharacterUpdateType type) const {
    for (const Effect& effect : effects) {
        if (effect.first == static_cast<int>(type)) {
            return &effect;
        }
    }
    return nullptr;
}

// Runs before the effect is stored, so a bad line stops here and not in the middle of play.
// Surplus fields are accepted: "1/0.5/2" has the three a fade needs, while "2/100/0" throws
// because MOVE needs four.
void CharacterUpdate::CheckFields(const std::string& element, const Effect& effect) const {
    const auto& [type, fields] = effect;
    if (type != FADE && type != MOVE && type != MOVE2) {
        return;  // other kinds change nothing
    }
    if (fields.size() < FieldCount(type)) {
        throw ScriptDataException("invalid effect values. " + element);
    }
    // Field 0 was already parsed as the type. The parsed values are dropped, as only the error for
    // a malformed one matters; StartTween parses the texts again.
    for (size_t i = 1; i < FieldCount(type); ++i) {
        if (type == MOVE2 && i == 1) {
            Character::GetPosX(ParseInt(fields[i]));  // the position code must name a place
        } else {
            ParseFloat(fields[i]);
        }
    }
}

void CharacterUpdate::Validate() {
    RequireAtLeast(2);
    layerId = Layer::CHARACTER + static_cast<float>(ParseInt(parameters()[1]));
    effects.clear();
    for (size_t i = 2; i < parameters().size(); ++i) {
        const std::string& element = parameters()[i];
        // The type is a placeholder until the split text can be read: "1/0.5/2" ends up as type 1
        // with the fields "1", "0.5" and "2".
        Effect effect{0, Text::Split(element, '/')};
        effect.first = ParseInt(effect.second[0]);
        // This comes before the field check, so a repeated type is refused even when it is one
        // that has no effect.
        for (const Effect& seen : effects) {
            if (seen.first == effect.first) {
                throw ScriptDataException("already effect values. " + element);
            }
        }
        CheckFields(element, effect);
        effects.push_back(std::move(effect));
    }
    // Both kinds drive the same local position, so their tweens would overwrite each other on
    // every step.
    if (Find(CharacterUpdateType::MOVE) != nullptr && Find(CharacterUpdateType::MOVE2) != nullptr) {
        throw ScriptDataException("don't use MOVE with MOVE2");
    }
    if (!LayerManager::Contains(layerId)) {
        throw ScriptDataException("not found layer. index=" + LayerRecord::Number(layerId));
    }
}

// Reads the alpha and place the portrait has at the time of the call, so it must run before the
// line is played. With the portrait at (100, -50) and alpha 1, the effects "1/0/2" and "3/4/1" are
// undone by "1/1/2" and "2/100/-50/1".
std::optional<ScriptLine> CharacterUpdate::CreateRewindCommand() {
    if (!LayerManager::Contains(layerId)) {
        return std::nullopt;
    }
    const uint64_t layer = LayerAlpha::IdOf(LayerManager::Get(layerId));
    const Platform::Vector3 position = LocalPosition(layer);
    const std::string place = LayerRecord::Number(position.x) + "/" + LayerRecord::Number(position.y) + "/";
    ScriptLine undo{std::string(CommandTag::CHARUPDATE), parameters()[1]};
    for (const auto& [type, fields] : effects) {
        if (type == FADE) {
            undo.push_back("1/" + LayerRecord::Number(LayerAlpha::First(layer)) + "/" + fields[2]);
        } else if (type == MOVE) {
            undo.push_back("2/" + place + fields[3]);
        } else if (type == MOVE2) {
            // A MOVE2 is undone by a plain MOVE, since that can name the exact present
            // coordinates. Its duration is field 2, whereas a MOVE keeps it in field 3.
            undo.push_back("2/" + place + fields[2]);
            MoveShowRecords(ParseInt(fields[1]));
        }
    }
    return undo;
}

void CharacterUpdate::MoveShowRecords(int positionCode) const {
    const int slot = ParseInt(parameters()[1]);
    for (const auto& [index, info] : LayerManager::Fetch(LayerItem::CHARACTER)) {
        ScriptLine record = LayerRecord::Split(info.data);
        // The size test has to come first: an empty record splits into an empty line, which has no
        // element 1 to compare.
        if (record.size() < 5 || ParseInt(record[1]) != slot) {
            continue;
        }
        record[4] = std::to_string(positionCode);
        // Elements 0 to 6 stay. Taking the smaller size keeps a shorter record from being padded
        // with empty elements.
        record.resize(std::min<size_t>(record.size(), 7));  // the unused alpha is dropped
        LayerManager::SetData(index, LayerRecord::Join(record));
    }
}

// With a screen update the line tweens as in normal play, its durations divided by playSpeed.
// Without one no tween is made, so the end state has to be applied directly.
void CharacterUpdate::CommandForward(bool screenUpdate) {
    if (screenUpdate) {
        Start();
        return;
    }
    LayerManager::SetEffect(layerId, LayerRecord::Join(parameters()));
    // Nothing is drawn, but the recorded layer takes the final place and alpha: the undo lines of later
    // updates read them.
    Character::Update(parameters());
}

void CharacterUpdate::Start() {
    // Tweens left over from an earlier start carry the old number, so their callbacks are ignored.
    // Otherwise they would lower the fresh count in running_, which is unsigned and would wrap
    // below zero.
    ++serial_;
    running_ = 0;
    completed_ = false;
    tweenIds.clear();
    const uint64_t layer =
        LayerAlpha::IdOf(LayerManager::Get<Platform::Image>(LayerItem::CHARACTER, layerId));
    LayerManager::SetEffect(layerId, LayerRecord::Join(parameters()));
    for (const Effect& effect : effects) {
        StartTween(effect, layer);
    }
    // A line without a known effect has nothing to wait for.
    autoCompleteEvent = running_ == 0;
}

// Each tween runs from the value the object has now to the one in the line. An unknown type leaves
// tween null and is not counted, so the line never waits for it.
void CharacterUpdate::StartTween(const Effect& effect, uint64_t layer) {
    const auto& [type, fields] = effect;
    Platform::TweenDesc* tween = nullptr;
    if (type == FADE) {
        const float seconds = ParseFloat(fields[2]) / playSpeed;
        tween = &Platform::Tween::Value(LayerAlpha::First(layer), ParseFloat(fields[1]), seconds,
                                        [layer](float alpha) { LayerAlpha::Set(layer, alpha); });
    } else if (type == MOVE || type == MOVE2) {
        const Platform::Vector3 from = LocalPosition(layer);
        // Starting from the present place keeps what the effect does not name: z for a MOVE, y and
        // z for a MOVE2.
        Platform::Vector3 to = from;
        if (type == MOVE) {
            to.x = ParseFloat(fields[1]);
            to.y = ParseFloat(fields[2]);
        } else {
            to.x = Character::GetPosX(ParseInt(fields[1]));
        }
        // "2/100/0/1" at a playSpeed of 5 takes 0.2 seconds.
        const float seconds = ParseFloat(fields[type == MOVE ? 3 : 2]) / playSpeed;
        tween = &Platform::Tween::Value(from, to, seconds, [layer](Platform::Vector3 position) {
            if (Platform::GameObject* object = Platform::GameObject::FromId(layer)) {
                object->Transform().SetLocalPosition(position);
            }
        });
    }
    if (tween == nullptr) {
        return;
    }
    // The callback needs the number as it is now; reading the member when the tween ends would
    // always match.
    const uint64_t serial = serial_;
    tween->SetOwner(this).SetOnComplete([this, serial] { OnTweenEnd(serial); });
    tweenIds.push_back(tween->id);
    ++running_;
}

void CharacterUpdate::OnTweenEnd(uint64_t serial) {
    if (serial != serial_ || completed_) {
        return;
    }
    --running_;
    // Only this line's own tweens count: a looping animation elsewhere (the auto indicator) would
    // otherwise hold the line back for ever.
    if (running_ == 0 || playMode == PlayMode::AUTO) {
        // Set before the event, so that a handler which starts this command again does not have
        // its reset flag overwritten.
        completed_ = true;
        InvokeCompleteEvent();
    }
}

}  // namespace Quenbrook::NovelEngine::Command
