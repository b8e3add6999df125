// Fuzzes the escape decoder: it decodes or reports a position inside the text, and the thrown and the
// non-throwing forms agree.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/localization/TextEscape.h"
#include "platform/core/Errors.h"

using namespace Quenbrook;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string out;
    Text::EscapeError error;
    const bool ok = Text::TryDecodeEscapes(text, out, error);
    if (!ok) {
        if (error.position >= size || text[error.position] != '\\') {
            std::abort();
        }
        (void)Text::EscapeProblem(text, error);
    } else if (Text::HasNoEscapes(text) && out != text) {
        std::abort();
    }
    try {
        const std::string decoded = Text::DecodeEscapes(text);
        if (!ok || decoded != out) {
            std::abort();
        }
    } catch (const ScriptDataException&) {
        if (ok) {
            std::abort();
        }
    }
    return 0;
}
