// The build's packaged data with some scenes left out, for tests of what a screen does when the screen it
// goes to is missing from the game's content.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string_view>

namespace Quenbrook::Testing {

// Makes `folder`/packaged: the archives linked, every scene copied except `missing` (names without ".json"),
// and makes it the packaged data path.
void UsePackagedDataWithout(const std::filesystem::path& folder,
                            std::initializer_list<std::string_view> missing);

}  // namespace Quenbrook::Testing
