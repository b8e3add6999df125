// The cloud copy of all save files: the global document and one game document per slot.
#pragma once

#include <string>
#include <vector>

namespace Quenbrook::NovelEngine::Data {

class UserCognitoData {
  public:
    std::string globalData;             // the whole GlobalData JSON document as text
    std::vector<std::string> gameData;  // index = slot (0-10); an empty string where the slot has no file
};

}  // namespace Quenbrook::NovelEngine::Data
