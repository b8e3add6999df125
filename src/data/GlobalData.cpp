// Stills, unlocks and the initializer hook of the global record.
#include "data/GlobalData.h"

#include <algorithm>
#include <ctime>

namespace Quenbrook::NovelEngine::Data {

// Keeps stills and unlocks free of duplicates and stamps each new unlock with its time. AddGoods
// builds the record from the id, and that constructor reads the replaceable clock and formats the
// result through FormatDate.
GlobalData::InitializerHook GlobalData::Initializer;
GoodsData::Clock GoodsData::clock = [] { return std::chrono::system_clock::now(); };

void CharacterGlobalData::AddSteel(const std::string& id) {
    if (std::find(steelId.begin(), steelId.end(), id) == steelId.end()) {
        steelId.push_back(id);
    }
}

GoodsData::GoodsData(std::string id) : goods(std::move(id)), date(FormatDate(clock())) {
}

std::string GoodsData::FormatDate(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    // localtime_r fills the caller's struct, so no static buffer is shared between threads.
    localtime_r(&seconds, &local);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &local);
    return std::string(text, length);
}

void GlobalData::Initialize() {
    if (Initializer) {
        Initializer(*this);
    }
}

void GlobalData::AddGoods(const std::string& id) {
    // Checking first avoids reading the clock for an id already held.
    if (!goods.Contains(id)) {
        goods.TryAdd(id, GoodsData(id));
    }
}

}  // namespace Quenbrook::NovelEngine::Data
