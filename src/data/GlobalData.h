// The save record of the whole installation: settings, names, languages, seen stills and unlocks.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "data/OrderedMap.h"

namespace Quenbrook::NovelEngine::Data {

// Stored as its integer value.
enum class IdentityProviders : int { None = 0, Twitter = 1, Facebook = 2, Google = 3 };

// The stills of one character that have been shown.
class CharacterGlobalData {
  public:
    CharacterGlobalData() = default;
    explicit CharacterGlobalData(int charId) : charId(charId) {}

    int charId = 0;
    std::vector<std::string> steelId;  // still ids, each once, in the order first shown

    // Appends unless already present.
    void AddSteel(const std::string& id);
    int GetPrimaryKey() const { return charId; }
};

// An unlock (a shared post) and when it was obtained.
class GoodsData {
  public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    GoodsData() = default;
    // Stamps `date` with the current local time.
    explicit GoodsData(std::string id);

    std::string goods;
    std::string date;  // local time, "yyyy/MM/dd HH:mm:ss"

    // The time source of new records; the system clock unless a test sets one.
    static Clock clock;
    static std::string FormatDate(std::chrono::system_clock::time_point time);

    const std::string& GetPrimaryKey() const { return goods; }
};

class GlobalData {
  public:
    using InitializerHook = std::function<void(GlobalData&)>;

    GlobalData() = default;

    std::string userName;   // replaces "#name#"
    std::string surName;    // replaces "#surname#"; no flow writes it
    std::string nickName;   // replaces "#nickname"; no flow writes it
    float bgmVolume = 0;    // 0-1
    float seVolume = 0;     // 0-1
    float voiceVolume = 0;  // 0-1
    float textSpeed = 0;    // the option screen's value, whole numbers
    // Language fields hold the platform's language codes (English 10, Japanese 22, Spanish 34);
    // any other code the device reports is kept unchanged.
    int mainLanguage = 10;
    int subLanguage = 10;
    int currentLanguage = 10;
    IdentityProviders identityProvider = IdentityProviders::None;
    OrderedMap<int, CharacterGlobalData> character;
    OrderedMap<std::string, GoodsData> goods;

    // The new-player defaults, installed at start-up.
    static InitializerHook Initializer;

    // Runs Initializer if it is set.
    void Initialize();

    // Adds a new unlock stamped now; an id already held keeps its first date.
    void AddGoods(const std::string& id);
};

}  // namespace Quenbrook::NovelEngine::Data
