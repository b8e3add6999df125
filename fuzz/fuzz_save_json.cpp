// Fuzzes the save-file JSON reader: every document reads or throws SaveDataFormatError, and what reads
// writes back to a document that reads to the same records.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/SaveJson.h"

namespace Data = Quenbrook::NovelEngine::Data;

namespace {

// Reading what was written must give the same text again.
template <class Read>
void CheckRoundTrip(std::string_view json, Read read) {
    std::string first;
    try {
        first = Data::ToJson(read(json));
    } catch (const Data::SaveDataFormatError&) {
        return;
    }
    if (Data::ToJson(read(first)) != first) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view json(reinterpret_cast<const char*>(data), size);
    CheckRoundTrip(json, Data::GameDataFromJson);
    CheckRoundTrip(json, Data::GlobalDataFromJson);
    CheckRoundTrip(json, Data::UserCognitoDataFromJson);
    return 0;
}
