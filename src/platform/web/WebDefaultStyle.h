// The web view's own style sheet: how elements look before a page's styles apply.
#pragma once

namespace Quenbrook::Platform {

// Block and list elements, heading sizes, margins, bold and italic elements, links, tables, and the
// elements that are never drawn (head, style, script).
extern const char* const WEB_DEFAULT_STYLE;

}  // namespace Quenbrook::Platform
