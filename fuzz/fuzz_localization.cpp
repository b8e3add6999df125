// Fuzzes the interface-text table reader: any text gives rows of one key and a text per language, or a
// ScriptDataException.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "FuzzLanguages.h"
#include "platform/core/Errors.h"

using namespace Quenbrook;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::RegisterShippedLanguages();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::unordered_map<std::string, std::vector<std::string>> table;
    try {
        Localization::ParseTextData(text, table);
    } catch (const ScriptDataException&) {
        return 0;
    }
    for (const auto& [key, row] : table) {
        if (row.size() != static_cast<size_t>(Localization::Count()) + 1 || row[0] != key) {
            std::abort();
        }
    }
    return 0;
}
