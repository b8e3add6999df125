// Written for the web view: the layout engine knows no element's display or spacing on its own.
#include "platform/web/WebDefaultStyle.h"

namespace Quenbrook::Platform {

// Holds the default rules as CSS text, which the web document code loads into litehtml as the
// master style sheet once per process. Some elements take their look from several rules, which
// must be kept together when editing: figure gets its display from the block group and its margins
// further down, and th is made bold by the rule for strong. Heading margins are in em of the
// heading's own size, so an h1 in 16px text is 32px high with margins of about 21px. Nested lists
// lose their outer margins because "ul ul" is more specific than "ul".
const char* const WEB_DEFAULT_STYLE = R"css(
html { display: block; }
head, style, script, title, meta, link, base, template, noscript { display: none; }
body { display: block; margin: 8px; }
div, section, article, header, footer, nav, main, aside, address, figure, figcaption, form, fieldset,
hgroup, details, summary, dl, dt, center { display: block; }
p { display: block; margin-top: 1em; margin-bottom: 1em; }
blockquote { display: block; margin: 1em 40px; }
dd { display: block; margin-left: 40px; }
figure { margin: 1em 40px; }
h1, h2, h3, h4, h5, h6 { display: block; font-weight: bold; }
h1 { font-size: 2em; margin-top: 0.67em; margin-bottom: 0.67em; }
h2 { font-size: 1.5em; margin-top: 0.83em; margin-bottom: 0.83em; }
h3 { font-size: 1.17em; margin-top: 1em; margin-bottom: 1em; }
h4 { font-size: 1em; margin-top: 1.33em; margin-bottom: 1.33em; }
h5 { font-size: 0.83em; margin-top: 1.67em; margin-bottom: 1.67em; }
h6 { font-size: 0.67em; margin-top: 2.33em; margin-bottom: 2.33em; }
ul, ol, menu, dir { display: block; margin-top: 1em; margin-bottom: 1em; padding-left: 40px; }
ul, menu, dir { list-style-type: disc; }
ol { list-style-type: decimal; }
ul ul, ol ul { list-style-type: circle; }
ul ul, ul ol, ol ol, ol ul { margin-top: 0; margin-bottom: 0; }
li { display: list-item; }
hr { display: block; height: 0; margin: 0.5em 0; border-top: 1px solid #a0a0a0; }
pre { display: block; white-space: pre; margin-top: 1em; margin-bottom: 1em; }
pre, code, kbd, samp, tt { font-family: monospace; }
strong, b, th { font-weight: bold; }
em, i, cite, var, dfn, address { font-style: italic; }
u, ins { text-decoration: underline; }
s, strike, del { text-decoration: line-through; }
small { font-size: 0.83em; }
big { font-size: 1.17em; }
sub { vertical-align: sub; font-size: 0.83em; }
sup { vertical-align: super; font-size: 0.83em; }
a[href] { color: #0645ad; text-decoration: underline; cursor: pointer; }
img { display: inline-block; }
center { text-align: center; }
table { display: table; border-collapse: separate; border-spacing: 2px; }
thead { display: table-header-group; vertical-align: middle; }
tbody { display: table-row-group; vertical-align: middle; }
tfoot { display: table-footer-group; vertical-align: middle; }
tr { display: table-row; vertical-align: inherit; }
td, th { display: table-cell; vertical-align: inherit; padding: 1px; }
th { text-align: center; }
caption { display: table-caption; text-align: center; }
col { display: table-column; }
colgroup { display: table-column-group; }
)css";

}  // namespace Quenbrook::Platform
