// Fuzzes the script and master-table reader: any text gives rows or a ScriptDataException, every row's
// text line lies inside the text, and numbers parse or are refused.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/master/Util.h"
#include "platform/core/Errors.h"

using namespace Quenbrook::NovelEngine::MasterEx;
using Quenbrook::ScriptDataException;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<size_t> lines;
    Rows rows;
    try {
        rows = Util::ParseTSV(text, "fuzz", lines);
    } catch (const ScriptDataException&) {
        return 0;
    }
    const size_t textLines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    if (lines.size() != rows.size()) {
        std::abort();
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        if (lines[i] >= textLines || (i > 0 && lines[i] <= lines[i - 1])) {
            std::abort();
        }
        for (const auto& field : rows[i]) {
            try {
                (void)Util::ParseInt(field);
            } catch (const ScriptDataException&) {
            }
        }
    }
    return 0;
}
