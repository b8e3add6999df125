// Reading content ids as integers and writing numbers zero-padded, for the loaders' naming rules.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Quenbrook::IdFormat {

// A decimal integer in invariant notation: optional blanks around it, an optional sign, digits, within
// 32 bits. Throws std::invalid_argument "invalid number format. value={0}" otherwise.
int ParseInt(std::string_view text);

// `value` written with at least `digits` digits, zero-padded after the sign: (7, 2) -> "07", (-1, 2) ->
// "-01".
std::string Padded(int value, int digits);

// ids[index]; throws std::invalid_argument naming the rule when there are too few ids.
const std::string& At(const std::vector<std::string>& ids, size_t index, std::string_view rule);

}  // namespace Quenbrook::IdFormat
