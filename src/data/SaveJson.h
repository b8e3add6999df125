// The JSON form of the save records: compact, keys in a fixed order, maps written as their value lists.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "data/GameData.h"
#include "data/GlobalData.h"
#include "data/UserCognitoData.h"

namespace Quenbrook::NovelEngine::Data {

// A document that is not JSON, or a field of the wrong type or a duplicate key in a list; the message
// names the field by its path (for example "dataValues[0].storyValues[2].charId").
class SaveDataFormatError : public std::runtime_error {
  public:
    explicit SaveDataFormatError(const std::string& message) : std::runtime_error(message) {}
};

// Writing: every map goes through its companion list, in insertion order. Throws SaveDataFormatError
// when a string is not valid UTF-8 or a number is infinite or NaN (JSON cannot hold it).
std::string ToJson(const GameData& data);
std::string ToJson(const GlobalData& data);
std::string ToJson(const UserCognitoData& data);

// Reading: unknown keys are ignored; a missing key leaves its field at zero or empty (a missing list
// reads as empty, a missing status as 0); maps are rebuilt from the lists. The initializer hooks do
// not run. Throws SaveDataFormatError.
GameData GameDataFromJson(std::string_view json);
GlobalData GlobalDataFromJson(std::string_view json);
UserCognitoData UserCognitoDataFromJson(std::string_view json);

}  // namespace Quenbrook::NovelEngine::Data
