// Writing and reading the save records' JSON documents with nlohmann::ordered_json (key order kept).
#include "data/SaveJson.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/SerializableScenarioData.h"

namespace Quenbrook::NovelEngine::Data {
namespace {

using Json = nlohmann::ordered_json;

// ---- writing ----

// A float goes out as the shortest decimal that reads back as the same float (0.1f as 0.1, not as
// 0.10000000149011612), the way the files have always held them.
Json FloatValue(float value) {
    // The shortest form of a finite float takes at most 15 characters (as in -1.17549435e-38), so
    // 32 leave room. to_chars writes no terminating zero, which is why the parse below is bounded
    // by its end pointer.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    double shortest = 0;
    // Parsing the digits as a double gives the double nearest to that short decimal, so dump()
    // prints the same digits again. Widening the float directly would keep its binary error and
    // print the long form.
    std::from_chars(text, end, shortest);
    return shortest;
}

// Writes only the value of each entry. The map's key is left out, because Fields::Map rebuilds the
// map from the records alone. Starting from Json::array() makes an empty map come out as [] and
// not as null.
template <class Map, class Write>
Json ListOf(const Map& map, Write write) {
    Json list = Json::array();
    for (const auto& entry : map) {
        list.push_back(write(entry.value));
    }
    return list;
}

// ordered_json keeps keys in the order they are first assigned, so in all the writers the order of
// the statements is the order in the document. Moving a line changes the text that is written.
Json Write(const ScenarioData& data) {
    Json json = Json::object();
    json["charId"] = data.charId;
    json["storyId"] = data.storyId;
    json["scenarioId"] = data.scenarioId;
    // The inner braces form a key and value pair, so this is an object holding one array,
    // {"lines":[...]}, the nesting ReadScenario expects. readLines is dereferenced and must point
    // to something.
    json["readLines"] = Json{{"lines", data.readLines->lines}};
    json["status"] = static_cast<int>(data.status);
    return json;
}

Json Write(const BranchData& data) {
    Json json = Json::object();
    json["branchId"] = data.branchId;
    json["result"] = data.result;
    json["enabled"] = data.enabled;
    return json;
}

Json Write(const StoryData& data) {
    Json json = Json::object();
    json["charId"] = data.charId;
    json["storyId"] = data.storyId;
    // The lambda names the overload: Write alone is a set of functions, from which the template
    // could not deduce its parameter type.
    json["scenarioValues"] = ListOf(data.scenario, [](const ScenarioData& v) { return Write(v); });
    json["branchValues"] = ListOf(*data.branch, [](const BranchData& v) { return Write(v); });
    return json;
}

Json Write(const CharacterSlotData& data) {
    Json json = Json::object();
    json["charId"] = data.charId;
    json["storyId"] = data.storyId;
    json["scenarioId"] = data.scenarioId;
    json["line"] = data.line;
    json["storyValues"] = ListOf(data.story, [](const StoryData& v) { return Write(v); });
    return json;
}

Json Write(const CharacterGlobalData& data) {
    Json json = Json::object();
    json["charId"] = data.charId;
    json["steelId"] = data.steelId;
    return json;
}

Json Write(const GoodsData& data) {
    Json json = Json::object();
    json["goods"] = data.goods;
    json["date"] = data.date;
    return json;
}

// Strings are checked for UTF-8 only when they are serialized, not when they are put into the
// tree, so this is where a bad one shows up. The library's exception is turned into the type that
// callers of ToJson are told to expect.
std::string Dump(const Json& json) {
    try {
        return json.dump();
    } catch (const Json::type_error& error) {
        throw SaveDataFormatError(std::string("a text is not valid UTF-8: ") + error.what());
    }
}

// ---- reading ----

std::string Join(const std::string& path, std::string_view key) {
    // At the root the path is empty and the key stands alone, without a leading dot: "" and
    // "dataValues" give "dataValues", while "dataValues[0]" and "charId" give
    // "dataValues[0].charId".
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

// Being noreturn, it lets callers go straight on after a failed check, and lets Map end in a catch
// block that returns nothing.
[[noreturn]] void Fail(const std::string& path, const std::string& what) {
    throw SaveDataFormatError((path.empty() ? std::string("document") : path) + ": " + what);
}

// One JSON object being read, with the path that error messages name.
class Fields {
  public:
    // Keeps a reference to the JSON value, not a copy, so the value must outlive this object. The
    // body uses this->path because the parameter of the same name has already been moved from.
    Fields(const Json& json, std::string path) : json(json), path(std::move(path)) {
        if (!json.is_object()) {
            Fail(this->path, "expected an object");
        }
    }

    // The value under the key; none when the key is missing or null (the field keeps its zero value).
    const Json* Find(const char* key) const {
        const auto found = json.find(key);
        return found == json.end() || found->is_null() ? nullptr : &*found;
    }

    std::string PathOf(const char* key) const { return Join(path, key); }

    // The type of the field sets the accepted range, so a number too large for it fails the read
    // and is not cut down. When the key is missing, the field is left untouched.
    template <class Int>
    void Integer(const char* key, Int& out) const {
        if (const Json* value = Find(key)) {
            out = ToInteger<Int>(*value, PathOf(key));
        }
    }

    void Float(const char* key, float& out) const {
        if (const Json* value = Find(key)) {
            // Whole numbers pass as well, so a volume stored as 1 reads as 1.0.
            if (!value->is_number()) {
                Fail(PathOf(key), "expected a number");
            }
            out = static_cast<float>(value->get<double>());
        }
    }

    void Bool(const char* key, bool& out) const {
        if (const Json* value = Find(key)) {
            // Only the JSON literals count; 0, 1 and "true" are refused.
            if (!value->is_boolean()) {
                Fail(PathOf(key), "expected true or false");
            }
            out = value->get<bool>();
        }
    }

    void String(const char* key, std::string& out) const {
        if (const Json* value = Find(key)) {
            out = ToString(*value, PathOf(key));
        }
    }

    // The elements of an array, each read by read(element, path); a missing key gives an empty list.
    template <class Read>
    auto List(const char* key, Read read) const {
        using Element = decltype(read(std::declval<const Json&>(), std::string()));
        std::vector<Element> list;
        const Json* value = Find(key);
        if (value == nullptr) {
            return list;
        }
        if (!value->is_array()) {
            Fail(PathOf(key), "expected an array");
        }
        list.reserve(value->size());
        for (std::size_t i = 0; i < value->size(); ++i) {
            // The index goes into the path, so a bad element can be found, as in "storyValues[2]".
            // A null element is not treated as missing: it reaches read, and the readers used here
            // reject it for its type.
            list.push_back(read((*value)[i], PathOf(key) + "[" + std::to_string(i) + "]"));
        }
        return list;
    }

    // A map rebuilt from the list under the key; two records with one key fail the read.
    template <class Key, class Read>
    auto Map(const char* key, Read read) const {
        try {
            // The whole list is read before the map is built, so errors inside a record come first
            // and duplicate keys are found afterwards.
            return SerializableScenarioData::FromDeserializable<Key>(List(key, read));
        } catch (const SaveDataFormatError&) {
            // SaveDataFormatError is itself a runtime_error, so it has to be caught first.
            // Otherwise an error already naming "dataValues[0].storyValues[2].charId" would be
            // wrapped again under the path of the enclosing list.
            throw;
        } catch (const std::runtime_error& error) {
            Fail(PathOf(key), error.what());
        }
    }

    template <class Int>
    static Int ToInteger(const Json& value, const std::string& path) {
        // A number with a fraction or exponent, even 1.0, is stored as floating point and fails
        // here. So does an integer too long for 64 bits, which the parser also stores that way.
        if (!value.is_number_integer()) {
            Fail(path, "expected an integer");
        }
        constexpr auto MIN = std::numeric_limits<Int>::min();
        constexpr auto MAX = std::numeric_limits<Int>::max();
        // The parser stores non-negative integers as unsigned and negative ones as signed, so each
        // kind is compared in its own 64-bit type before narrowing. For a 32-bit int, 2147483647
        // passes and 2147483648 fails here; -2147483648 passes and -2147483649 fails below.
        if (value.is_number_unsigned()) {
            if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(MAX)) {
                Fail(path, "integer out of range");
            }
            return static_cast<Int>(value.get<std::uint64_t>());
        }
        const auto number = value.get<std::int64_t>();
        if (number < MIN || number > MAX) {
            Fail(path, "integer out of range");
        }
        return static_cast<Int>(number);
    }

    static std::string ToString(const Json& value, const std::string& path) {
        if (!value.is_string()) {
            Fail(path, "expected a string");
        }
        return value.get<std::string>();
    }

  private:
    const Json& json;
    std::string path;
};

// Reads an element of a plain list, which has no key of its own; the path passed in already ends
// in the index, such as "readLines.lines[3]".
int ReadInt(const Json& json, const std::string& path) {
    return Fields::ToInteger<int>(json, path);
}
std::string ReadString(const Json& json, const std::string& path) {
    return Fields::ToString(json, path);
}

ScenarioData ReadScenario(const Json& json, const std::string& path) {
    const Fields fields(json, path);
    ScenarioData data;
    data.status = static_cast<ScenarioProgress>(0);
    fields.Integer("charId", data.charId);
    fields.Integer("storyId", data.storyId);
    fields.Integer("scenarioId", data.scenarioId);
    if (const Json* readLines = fields.Find("readLines")) {
        // Replaces the lines inside the object readLines points to, not the pointer. With no
        // readLines key, the list stays as the constructor left it.
        data.readLines->lines = Fields(*readLines, fields.PathOf("readLines")).List("lines", ReadInt);
    }
    // The status is read through an int because numeric_limits, which ToInteger relies on for its
    // range, has no meaningful limits for an enum.
    int status = 0;
    fields.Integer("status", status);
    data.status = static_cast<ScenarioProgress>(status);
    return data;
}

BranchData ReadBranch(const Json& json, const std::string& path) {
    const Fields fields(json, path);
    BranchData data;
    fields.String("branchId", data.branchId);
    fields.Integer("result", data.result);
    fields.Bool("enabled", data.enabled);
    return data;
}

StoryData ReadStory(const Json& json, const std::string& path) {
    const Fields fields(json, path);
    StoryData data;
    fields.Integer("charId", data.charId);
    fields.Integer("storyId", data.storyId);
    // Each reader builds its nested maps before it returns, so a slot is complete, down to its
    // scenarios, when it enters the map above it.
    data.scenario = fields.Map<int>("scenarioValues", ReadScenario);
    *data.branch = fields.Map<std::string>("branchValues", ReadBranch);
    return data;
}

CharacterSlotData ReadCharacterSlot(const Json& json, const std::string& path) {
    const Fields fields(json, path);
    CharacterSlotData data;
    fields.Integer("charId", data.charId);
    fields.Integer("storyId", data.storyId);
    fields.Integer("scenarioId", data.scenarioId);
    fields.Integer("line", data.line);
    data.story = fields.Map<int>("storyValues", ReadStory);
    return data;
}

CharacterGlobalData ReadCharacterGlobal(const Json& json, const std::string& path) {
    const Fields fields(json, path);
    CharacterGlobalData data;
    fields.Integer("charId", data.charId);
    // This stays a plain list, so unlike the lists read through Map it may hold the same text
    // twice.
    data.steelId = fields.List("steelId", ReadString);
    return data;
}

GoodsData ReadGoods(const Json& json, const std::string& path) {
    const Fields fields(json, path);
    GoodsData data;
    fields.String("goods", data.goods);
    fields.String("date", data.date);
    return data;
}

// Accepts any well-formed JSON. That the root is an object is checked by Fields, so "[]" parses
// and then fails with "document: expected an object", while empty text fails here.
Json Parse(std::string_view text) {
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& error) {
        throw SaveDataFormatError(std::string("not a JSON document: ") + error.what());
    }
}

}  // namespace

std::string ToJson(const GameData& data) {
    Json json = Json::object();
    json["slot"] = data.slot;
    json["latestCharId"] = data.latestCharId;
    json["friendly"] = data.friendly;
    json["lastSavedTime"] = data.lastSavedTime;
    json["dataValues"] = ListOf(data.character, [](const CharacterSlotData& v) { return Write(v); });
    return Dump(json);
}

std::string ToJson(const GlobalData& data) {
    Json json = Json::object();
    json["userName"] = data.userName;
    json["surName"] = data.surName;
    json["nickName"] = data.nickName;
    // The four floats go through FloatValue; assigned directly, they would be widened to double
    // and written with the long tail of digits.
    json["bgmVolume"] = FloatValue(data.bgmVolume);
    json["seVolume"] = FloatValue(data.seVolume);
    json["voiceVolume"] = FloatValue(data.voiceVolume);
    json["textSpeed"] = FloatValue(data.textSpeed);
    json["mainLanguage"] = data.mainLanguage;
    json["subLanguage"] = data.subLanguage;
    json["currentLanguage"] = data.currentLanguage;
    json["identityProvider"] = static_cast<int>(data.identityProvider);
    json["characterValues"] = ListOf(data.character, [](const CharacterGlobalData& v) { return Write(v); });
    json["goodsValues"] = ListOf(data.goods, [](const GoodsData& v) { return Write(v); });
    return Dump(json);
}

std::string ToJson(const UserCognitoData& data) {
    Json json = Json::object();
    // Both members go out as JSON strings, gameData as an array of them, so any JSON text they
    // hold is escaped and not nested as objects.
    json["globalData"] = data.globalData;
    json["gameData"] = data.gameData;
    return Dump(json);
}

GameData GameDataFromJson(std::string_view text) {
    // The parsed tree needs a name of its own: Fields only refers to it, and a temporary would be
    // gone before the first field is read. An error at any depth throws before the return, so the
    // caller gets a whole record or none.
    const Json json = Parse(text);
    const Fields fields(json, "");
    GameData data;
    fields.Integer("slot", data.slot);
    fields.Integer("latestCharId", data.latestCharId);
    fields.Integer("friendly", data.friendly);
    fields.Integer("lastSavedTime", data.lastSavedTime);
    data.character = fields.Map<int>("dataValues", ReadCharacterSlot);
    return data;
}

GlobalData GlobalDataFromJson(std::string_view text) {
    const Json json = Parse(text);
    const Fields fields(json, "");
    GlobalData data;
    // Set before reading, so that a missing language key gives 0 whatever the constructor put
    // there.
    data.mainLanguage = data.subLanguage = data.currentLanguage = 0;
    fields.String("userName", data.userName);
    fields.String("surName", data.surName);
    fields.String("nickName", data.nickName);
    fields.Float("bgmVolume", data.bgmVolume);
    fields.Float("seVolume", data.seVolume);
    fields.Float("voiceVolume", data.voiceVolume);
    fields.Float("textSpeed", data.textSpeed);
    fields.Integer("mainLanguage", data.mainLanguage);
    fields.Integer("subLanguage", data.subLanguage);
    fields.Integer("currentLanguage", data.currentLanguage);
    int provider = 0;
    fields.Integer("identityProvider", provider);
    data.identityProvider = static_cast<IdentityProviders>(provider);
    data.character = fields.Map<int>("characterValues", ReadCharacterGlobal);
    data.goods = fields.Map<std::string>("goodsValues", ReadGoods);
    return data;
}

UserCognitoData UserCognitoDataFromJson(std::string_view text) {
    const Json json = Parse(text);
    const Fields fields(json, "");
    UserCognitoData data;
    // The strings are handed back as text and not parsed, so a malformed document inside one does
    // not fail this call.
    fields.String("globalData", data.globalData);
    data.gameData = fields.List("gameData", ReadString);
    return data;
}

}  // namespace Quenbrook::NovelEngine::Data
