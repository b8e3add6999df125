// Writing the save records' JSON documents: compact, keys in their fixed order, maps as value lists.
//
// The document is written straight into a string: building an ordered_json tree first and dumping it
// took three times as long for a played slot (most of it creating and destroying the read-line
// numbers one by one). Strings and floats still go through nlohmann::json, so escaping, UTF-8
// checking and number format are the library's.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "data/SaveJson.h"

namespace Quenbrook::NovelEngine::Data {
namespace {

using Json = nlohmann::ordered_json;

// One JSON object being written: Key() writes the separator and the key, then the caller the value.
class Object {
  public:
    explicit Object(std::string& out) : out(out) { out += '{'; }
    void End() { out += '}'; }

    std::string& Key(std::string_view key) {
        if (!first) {
            out += ',';
        }
        first = false;
        out += '"';
        out += key;
        out += "\":";
        return out;
    }

  private:
    std::string& out;
    bool first = true;
};

void Integer(std::string& out, std::int64_t value) {
    char text[24];
    out.append(text, std::to_chars(text, text + sizeof text, value).ptr);
}

void Bool(std::string& out, bool value) {
    out += value ? "true" : "false";
}

void String(std::string& out, const std::string& value) {
    try {
        out += Json(value).dump();
    } catch (const Json::type_error& error) {
        throw SaveDataFormatError(std::string("a text is not valid UTF-8: ") + error.what());
    }
}

// The shortest decimal that reads back as the same float (0.1f as 0.1, not 0.10000000149011612),
// in the library's number format (82 as 82.0).
void Float(Object& object, std::string_view key, float value) {
    // JSON has no infinity or NaN: the library would write null, and the file would not read back.
    if (!std::isfinite(value)) {
        throw SaveDataFormatError(std::string(key) + ": the number is not finite");
    }
    std::string& out = object.Key(key);
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    double shortest = 0;
    std::from_chars(text, end, shortest);
    out += Json(shortest).dump();
}

template <class Range, class Write>
void List(std::string& out, const Range& range, Write write) {
    out += '[';
    bool first = true;
    for (const auto& element : range) {
        if (!first) {
            out += ',';
        }
        first = false;
        write(out, element);
    }
    out += ']';
}

// The values of a map, in insertion order: the companion list that the file holds instead of the map.
template <class Map, class Write>
void Values(std::string& out, const Map& map, Write write) {
    List(out, map, [&](std::string& o, const auto& entry) { write(o, entry.value); });
}

void Write(std::string& out, const ScenarioData& data) {
    Object object(out);
    Integer(object.Key("charId"), data.charId);
    Integer(object.Key("storyId"), data.storyId);
    Integer(object.Key("scenarioId"), data.scenarioId);
    Object readLines(object.Key("readLines"));
    List(readLines.Key("lines"), data.readLines->lines, [](std::string& o, int line) { Integer(o, line); });
    readLines.End();
    Integer(object.Key("status"), static_cast<int>(data.status));
    object.End();
}

void Write(std::string& out, const BranchData& data) {
    Object object(out);
    String(object.Key("branchId"), data.branchId);
    Integer(object.Key("result"), data.result);
    Bool(object.Key("enabled"), data.enabled);
    object.End();
}

void Write(std::string& out, const StoryData& data) {
    Object object(out);
    Integer(object.Key("charId"), data.charId);
    Integer(object.Key("storyId"), data.storyId);
    Values(object.Key("scenarioValues"), data.scenario,
           [](std::string& o, const ScenarioData& v) { Write(o, v); });
    Values(object.Key("branchValues"), *data.branch,
           [](std::string& o, const BranchData& v) { Write(o, v); });
    object.End();
}

void Write(std::string& out, const CharacterSlotData& data) {
    Object object(out);
    Integer(object.Key("charId"), data.charId);
    Integer(object.Key("storyId"), data.storyId);
    Integer(object.Key("scenarioId"), data.scenarioId);
    Integer(object.Key("line"), data.line);
    Values(object.Key("storyValues"), data.story, [](std::string& o, const StoryData& v) { Write(o, v); });
    object.End();
}

void Write(std::string& out, const CharacterGlobalData& data) {
    Object object(out);
    Integer(object.Key("charId"), data.charId);
    List(object.Key("steelId"), data.steelId, [](std::string& o, const std::string& id) { String(o, id); });
    object.End();
}

void Write(std::string& out, const GoodsData& data) {
    Object object(out);
    String(object.Key("goods"), data.goods);
    String(object.Key("date"), data.date);
    object.End();
}

}  // namespace

std::string ToJson(const GameData& data) {
    std::string out;
    Object object(out);
    Integer(object.Key("slot"), data.slot);
    Integer(object.Key("latestCharId"), data.latestCharId);
    Integer(object.Key("friendly"), data.friendly);
    Integer(object.Key("lastSavedTime"), data.lastSavedTime);
    Values(object.Key("dataValues"), data.character,
           [](std::string& o, const CharacterSlotData& v) { Write(o, v); });
    object.End();
    return out;
}

std::string ToJson(const GlobalData& data) {
    std::string out;
    Object object(out);
    String(object.Key("userName"), data.userName);
    String(object.Key("surName"), data.surName);
    String(object.Key("nickName"), data.nickName);
    Float(object, "bgmVolume", data.bgmVolume);
    Float(object, "seVolume", data.seVolume);
    Float(object, "voiceVolume", data.voiceVolume);
    Float(object, "textSpeed", data.textSpeed);
    Integer(object.Key("mainLanguage"), data.mainLanguage);
    Integer(object.Key("subLanguage"), data.subLanguage);
    Integer(object.Key("currentLanguage"), data.currentLanguage);
    Integer(object.Key("identityProvider"), static_cast<int>(data.identityProvider));
    Values(object.Key("characterValues"), data.character,
           [](std::string& o, const CharacterGlobalData& v) { Write(o, v); });
    Values(object.Key("goodsValues"), data.goods, [](std::string& o, const GoodsData& v) { Write(o, v); });
    object.End();
    return out;
}

std::string ToJson(const UserCognitoData& data) {
    std::string out;
    Object object(out);
    String(object.Key("globalData"), data.globalData);
    List(object.Key("gameData"), data.gameData,
         [](std::string& o, const std::string& text) { String(o, text); });
    object.End();
    return out;
}

}  // namespace Quenbrook::NovelEngine::Data
