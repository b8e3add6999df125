// Reading the save records' JSON documents with nlohmann::ordered_json, naming the field of any error.
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/SaveJson.h"
#include "data/SerializableScenarioData.h"

namespace Quenbrook::NovelEngine::Data {
namespace {

using Json = nlohmann::ordered_json;

// Where a value sits in the document, for error messages; the text is built only when one fails.
struct Path {
    // A null parent marks the document root. Path owns nothing: parent and key point into storage
    // held by the callers, so a parent must stay alive as long as any path built on it.
    const Path* parent = nullptr;
    std::string_view key;  // a field name, or empty for an array element
    std::size_t index = 0;

    // Recurses to the root first and appends on the way back. For the charId of the first story in
    // the third character, the root gives "", then come "dataValues", "dataValues[2]",
    // "dataValues[2].storyValues", "dataValues[2].storyValues[0]" and finally
    // "dataValues[2].storyValues[0].charId".
    std::string Text() const {
        if (parent == nullptr) {
            return "";
        }
        std::string text = parent->Text();
        if (key.empty()) {
            return text + "[" + std::to_string(index) + "]";
        }
        // The first name below the root gets no leading dot.
        return text.empty() ? std::string(key) : text + "." + std::string(key);
    }
};

// Being noreturn, it lets a check call it and carry on below as if the value had passed. A failure
// at the root has no path text, so it reads "document: expected an object".
[[noreturn]] void Fail(const Path& path, const std::string& what) {
    const std::string text = path.Text();
    throw SaveDataFormatError((text.empty() ? std::string("document") : text) + ": " + what);
}

// One JSON object being read, with the path that error messages name.
class Fields {
  public:
    // Keeps references to both arguments, so they must outlive this object. Without the type
    // check, find() on an array or a number would report each key as missing, and the record would
    // come back full of defaults instead of failing.
    Fields(const Json& json, const Path& path) : json(json), path(path) {
        if (!json.is_object()) {
            Fail(path, "expected an object");
        }
    }

    // The value under the key; none when the key is missing or null (the field keeps its zero value).
    const Json* Find(const char* key) const {
        const auto found = json.find(key);
        return found == json.end() || found->is_null() ? nullptr : &*found;
    }

    // The new path points at the Path given to the constructor, not at this object, so it stays
    // valid after a temporary Fields is gone but not after that Path is.
    Path PathOf(const char* key) const { return Path{&path, key}; }

    // A missing key leaves out untouched, so whatever the caller put there beforehand is the
    // default. Int is deduced from out, which makes the member's own type set the accepted range.
    template <class Int>
    void Integer(const char* key, Int& out) const {
        if (const Json* value = Find(key)) {
            out = ToInteger<Int>(*value, PathOf(key));
        }
    }

    void Float(const char* key, float& out) const {
        if (const Json* value = Find(key)) {
            // Integers pass too, so both 82 and 82.0 are read as 82.0f.
            if (!value->is_number()) {
                Fail(PathOf(key), "expected a number");
            }
            // Read as a double first, so that the range check sees the full value: 1e39 lies above
            // the float maximum of about 3.4e38 and is refused before the narrowing.
            const double number = value->get<double>();
            // Beyond the float range the value would become infinite, which no document can hold.
            if (std::fabs(number) > std::numeric_limits<float>::max()) {
                Fail(PathOf(key), "number out of range");
            }
            out = static_cast<float>(number);
        }
    }

    void Bool(const char* key, bool& out) const {
        if (const Json* value = Find(key)) {
            // Strict on type: 0, 1 and "true" all fail.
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
        using Element = decltype(read(std::declval<const Json&>(), Path()));
        // The element type is whatever read returns, so a record reader gives a list of records
        // and ReadInt a list of int.
        std::vector<Element> list;
        const Json* value = Find(key);
        if (value == nullptr) {
            return list;
        }
        // Has to be a named local, because the path of each element points to it while read runs.
        const Path listPath = PathOf(key);
        if (!value->is_array()) {
            Fail(listPath, "expected an array");
        }
        list.reserve(value->size());
        for (std::size_t i = 0; i < value->size(); ++i) {
            // An error in one element throws out of the whole list, with the index in its message,
            // so a partly read list never reaches the caller.
            list.push_back(read((*value)[i], Path{&listPath, {}, i}));
        }
        return list;
    }

    // A map rebuilt from the list under the key; two records with one key fail the read.
    template <class Key, class Read>
    auto Map(const char* key, Read read) const {
        try {
            // The document holds no map keys of its own. Each record is read first and then filed
            // under its GetPrimaryKey(), so Key must be named here while the value type follows
            // from the list.
            return SerializableScenarioData::FromDeserializable<Key>(List(key, read));
        } catch (const SaveDataFormatError&) {
            // Rethrown as it is: the message already names the exact field, and the next handler
            // would put this map's path in front of it.
            throw;
        } catch (const std::runtime_error& error) {
            // Reached for a duplicate key, whose message knows the key but not its place. Two
            // branches called "a" become a path ending in branchValues, followed by: duplicate key
            // "a".
            Fail(PathOf(key), error.what());
        }
    }

    // Static, with the path passed in, so that it also serves array elements, which have no field
    // name to look up.
    template <class Int>
    static Int ToInteger(const Json& value, const Path& path) {
        // True for signed and unsigned integers alike, but not for 5.0, which the parser stores as
        // a floating-point number.
        if (!value.is_number_integer()) {
            Fail(path, "expected an integer");
        }
        constexpr auto MIN = std::numeric_limits<Int>::min();
        constexpr auto MAX = std::numeric_limits<Int>::max();
        // The parser stores non-negative integers as unsigned. They are compared in 64 unsigned
        // bits, since 18446744073709551615 taken as a signed value would wrap to -1 and pass. For
        // an int, 3000000000 exceeds 2147483647 and fails.
        if (value.is_number_unsigned()) {
            if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(MAX)) {
                Fail(path, "integer out of range");
            }
            return static_cast<Int>(value.get<std::uint64_t>());
        }
        const auto number = value.get<std::int64_t>();
        // From a parsed document only negative numbers get here; for an int, -3000000000 lies
        // below -2147483648 and fails.
        if (number < MIN || number > MAX) {
            Fail(path, "integer out of range");
        }
        return static_cast<Int>(number);
    }

    static std::string ToString(const Json& value, const Path& path) {
        if (!value.is_string()) {
            Fail(path, "expected a string");
        }
        return value.get<std::string>();
    }

  private:
    const Json& json;
    const Path& path;
};

// Gives List a plain function with the (value, path) signature it calls for each element.
int ReadInt(const Json& json, const Path& path) {
    return Fields::ToInteger<int>(json, path);
}
std::string ReadString(const Json& json, const Path& path) {
    return Fields::ToString(json, path);
}

ScenarioData ReadScenario(const Json& json, const Path& path) {
    const Fields fields(json, path);
    ScenarioData data;
    data.status = static_cast<ScenarioProgress>(0);
    fields.Integer("charId", data.charId);
    fields.Integer("storyId", data.storyId);
    fields.Integer("scenarioId", data.scenarioId);
    // Without the key the record keeps the empty list it was constructed with.
    if (const Json* readLines = fields.Find("readLines")) {
        // Named because the temporary Fields below only refers to it.
        const Path readLinesPath = fields.PathOf("readLines");
        data.readLines->lines = Fields(*readLines, readLinesPath).List("lines", ReadInt);
    }
    // Read through an int because Integer works on numeric limits, which an enum lacks.
    int status = 0;
    fields.Integer("status", status);
    // The value is not compared with the enumerators; as the enum's underlying type is int, a
    // number outside them is kept as it stands.
    data.status = static_cast<ScenarioProgress>(status);
    return data;
}

BranchData ReadBranch(const Json& json, const Path& path) {
    const Fields fields(json, path);
    BranchData data;
    fields.String("branchId", data.branchId);
    fields.Integer("result", data.result);
    fields.Bool("enabled", data.enabled);
    return data;
}

StoryData ReadStory(const Json& json, const Path& path) {
    const Fields fields(json, path);
    StoryData data;
    fields.Integer("charId", data.charId);
    fields.Integer("storyId", data.storyId);
    // A scenario without a scenarioId is filed under 0, so two such records in one story fail with
    // "duplicate key 0".
    data.scenario = fields.Map<int>("scenarioValues", ReadScenario);
    *data.branch = fields.Map<std::string>("branchValues", ReadBranch);
    return data;
}

CharacterSlotData ReadCharacterSlot(const Json& json, const Path& path) {
    const Fields fields(json, path);
    CharacterSlotData data;
    fields.Integer("charId", data.charId);
    fields.Integer("storyId", data.storyId);
    fields.Integer("scenarioId", data.scenarioId);
    fields.Integer("line", data.line);
    data.story = fields.Map<int>("storyValues", ReadStory);
    return data;
}

CharacterGlobalData ReadCharacterGlobal(const Json& json, const Path& path) {
    const Fields fields(json, path);
    CharacterGlobalData data;
    fields.Integer("charId", data.charId);
    // Null counts as missing only for a field. A null inside this array reaches ToString and fails
    // as "expected a string".
    data.steelId = fields.List("steelId", ReadString);
    return data;
}

GoodsData ReadGoods(const Json& json, const Path& path) {
    const Fields fields(json, path);
    GoodsData data;
    fields.String("goods", data.goods);
    fields.String("date", data.date);
    return data;
}

// Turns the library's exceptions into SaveDataFormatError, so a malformed text and a wrong field
// reach the caller as one type. Empty text is a parse error as well, not an empty record.
Json Parse(std::string_view text) {
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& error) {
        throw SaveDataFormatError(std::string("not a JSON document: ") + error.what());
    } catch (const Json::out_of_range& error) {
        // A number too large for a double ("1e999") is refused by the parser with this error instead.
        throw SaveDataFormatError(std::string("not a JSON document: ") + error.what());
    }
}

}  // namespace

GameData GameDataFromJson(std::string_view text) {
    // Held in a local for the whole read, since each Fields below only refers into this tree.
    const Json json = Parse(text);
    const Path root;
    const Fields fields(json, root);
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
    const Path root;
    const Fields fields(json, root);
    GlobalData data;
    // Set before the reads, because Integer leaves its target alone when a key is missing.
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
    const Path root;
    const Fields fields(json, root);
    UserCognitoData data;
    fields.String("globalData", data.globalData);
    // The position in the list is the slot, so empty strings are kept in place; dropping one would
    // shift the later slots.
    data.gameData = fields.List("gameData", ReadString);
    return data;
}

}  // namespace Quenbrook::NovelEngine::Data
