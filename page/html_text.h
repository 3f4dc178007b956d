#pragma once
// Turning path text into text for the embed page: Windows-1252 bytes with HTML escapes.

#include <string>
#include <string_view>

/// "&", "<", ">" and '"' written as "&amp;", "&lt;", "&gt;" and "&quot;"; the rest unchanged.
std::string HtmlEscape(std::string_view text);

/// A UTF-8 path value as it goes into the page, which is Windows-1252 text: the four markup
/// characters escaped as by HtmlEscape, a character the code page lacks written as a numeric
/// character reference ("&#1046;"), and a byte that is not valid UTF-8 written as "%" and two
/// hex digits, which a browser reads back as that very byte when it resolves the link.
std::string PageValue(std::string_view utf8);
