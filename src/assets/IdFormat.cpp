// Integer parsing and zero padding for content ids.
#include "assets/IdFormat.h"

#include <charconv>
#include <cstdlib>
#include <stdexcept>

#include "platform/core/Errors.h"

namespace Quenbrook::IdFormat {
namespace {

// Turns text into integers and integers into padded text for content ids, and looks ids up by
// position. ParseInt trims blanks with Trim and then demands that the whole rest is one number,
// while Padded works on the magnitude and adds the sign last. The functions share no state, and
// bad input ends in a ScriptDataException.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

int ParseInt(std::string_view text) {
    std::string_view digits = Trim(text);
    // from_chars accepts a minus but no plus, so "+7" is cut to "7" first.
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
        if (!digits.empty() && digits.front() == '-') {
            digits = {};  // "+-1" is no number
        }
    }
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The end check refuses trailing text: "12a" stops at the "a". A number beyond int comes back
    // as an error code.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        throw ScriptDataException("invalid number format. value=" + std::string(text));
    }
    return value;
}

std::string Padded(int value, int digits) {
    // Widened first, because the magnitude of the smallest int, 2147483648, does not fit an int.
    const long long magnitude = std::llabs(static_cast<long long>(value));
    std::string text = std::to_string(magnitude);
    if (static_cast<int>(text.size()) < digits) {
        text.insert(0, static_cast<size_t>(digits) - text.size(), '0');
    }
    return value < 0 ? "-" + text : text;
}

const std::string& At(const std::vector<std::string>& ids, size_t index, std::string_view rule) {
    // Index 2 in a list of two ids reports "needs 3 ids, got 2".
    if (index >= ids.size()) {
        throw ScriptDataException(std::string(rule) + " needs " + std::to_string(index + 1) + " ids, got " +
                                  std::to_string(ids.size()));
    }
    return ids[index];
}

}  // namespace Quenbrook::IdFormat
