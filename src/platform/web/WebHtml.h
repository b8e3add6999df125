// A quick look at a page's markup before it is parsed: how deep its elements nest.
#pragma once

#include <cstddef>
#include <string_view>

namespace Quenbrook::Platform {

class WebHtml {
  public:
    // Deeper pages are refused: parsing and laying out an element recurses through its ancestors, so a
    // page of a few thousand nested elements would stall a frame for seconds or overflow the stack.
    static constexpr size_t MAX_NESTING = 256;

    // How deep the page's elements nest, in one pass, never less than the parser will find but for the
    // elements a sibling of the same kind closes (p, li, td, ...), which are not counted and so hold at
    // most one level each between the counted ones. Every other start tag counts one deeper until the end
    // tag that closes it; empty elements (br, img, ...) count nothing. Comments and the text of script,
    // style and title elements are skipped.
    static size_t NestingBound(std::string_view html);
};

}  // namespace Quenbrook::Platform
