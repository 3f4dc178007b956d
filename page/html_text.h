#pragma once
// Turning path text into text for a page: Windows-1252 (the embed page) or UTF-8 bytes, with
// HTML escapes.

#include <string>
#include <string_view>

namespace vq::page {

/// "&", "<", ">" and '"' written as "&amp;", "&lt;", "&gt;" and "&quot;", a control character
/// as a numeric character reference ("&#10;"); the rest unchanged.
std::string HtmlEscape(std::string_view text);

/// The character set a page declares.
enum class PageCharset { kWindows1252, kUtf8 };

/// A UTF-8 path value as it goes into a page of that character set: the four markup characters
/// escaped as by HtmlEscape, a control character and (in Windows-1252) a character the code
/// page lacks written as a numeric character reference ("&#10;", "&#1046;"), and a byte that
/// is not valid UTF-8 written as "%" and two hex digits, which a browser reads back as that
/// very byte when it resolves the link.
std::string PageValue(std::string_view utf8, PageCharset charset = PageCharset::kWindows1252);

/// A UTF-8 file name as the page's links hold it, so that the browser resolves it to that very
/// file: what the browser would take for part of the address rather than of the name ("#",
/// "?", "%" before two hex digits, "\", control characters, blanks at either end, a ":" that
/// would read as a scheme) percent-encoded, then as PageValue. Other names are as PageValue.
std::string PageLink(std::string_view utf8, PageCharset charset = PageCharset::kWindows1252);

/// An attribute value as the page writes it: in double quotes when the name it comes from
/// holds a character that would end a value without them (a blank, a quote, "=", "<", ">",
/// "`") or is empty, as it is otherwise.
std::string AttributeValue(std::string_view name, std::string_view pageText);

}  // namespace vq::page
