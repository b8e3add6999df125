// Web addresses as the web view needs them: relative references resolved, schemes and fragments split off.
#pragma once

#include <string>
#include <string_view>

namespace Quenbrook::Platform {

class WebUrl {
  public:
    // `reference` resolved against the absolute address `base` (an absolute reference stays as it is);
    // empty when the result is not a valid address.
    static std::string Resolve(std::string_view base, std::string_view reference);
    // The scheme in lower case without the colon ("http", "file"); empty when there is none.
    static std::string Scheme(std::string_view url);
    // The address without its "#fragment"; the fragment without the "#".
    static std::string_view WithoutFragment(std::string_view url);
    static std::string_view Fragment(std::string_view url);
};

}  // namespace Quenbrook::Platform
