/*
 * Turns UTF-8 path text into page text. PageValue walks the text one UTF-8 character at a time. An
 * invalid byte becomes a percent escape, and a non-ASCII character in a UTF-8 page is copied as
 * its bytes. Everything else is mapped to a Windows-1252 byte and escaped by AppendEscaped, or
 * written as a numeric reference when no such byte exists. PageLink percent-encodes what a browser
 * would read as address syntax, then hands the result to PageValue.
 */
#include "page/html_text.h"

#include <glib.h>

#include <algorithm>
#include <cctype>
#include <cstdio>  // std::snprintf
#include <optional>

#include "fonts/cp1252.h"

namespace vq::page {
namespace {

void AppendEscaped(std::string& out, char c) {
  // A tab, for example, becomes "&#9;".
  if (static_cast<unsigned char>(c) < 0x20) {
    // A raw control character would break the page's lines, or vanish from the value.
    out += "&#" + std::to_string(static_cast<unsigned char>(c)) + ";";
    return;
  }
  switch (c) {
    case '&':
      out += "&amp;";
      break;
    case '<':
      out += "&lt;";
      break;
    case '>':
      out += "&gt;";
      break;
    case '"':
      out += "&quot;";
      break;
    default:
      out += c;
  }
}

bool IsHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// Space plus tab, line feed, vertical tab, form feed and carriage return (0x09 to 0x0d).
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

/// Whether text up to its first ":" would be read as a scheme ("javascript:", "c:").
bool StartsWithScheme(std::string_view text) {
  // Examples: "c:\x" has a scheme, while "./a:b" and "a b:c" do not, and neither does ":x" with
  // its colon first.
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  if (!std::isalpha(static_cast<unsigned char>(text[0]))) return false;
  return std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(colon), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
  });
}

}  // namespace

std::string HtmlEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) AppendEscaped(out, c);
  return out;
}

std::string PageValue(std::string_view utf8, PageCharset charset) {
  std::string out;
  out.reserve(utf8.size());
  size_t at = 0;
  while (at < utf8.size()) {
    const gchar* start = utf8.data() + at;
    const gunichar character =
        g_utf8_get_char_validated(start, static_cast<gssize>(utf8.size() - at));
    char buffer[16];
    // Only the offending byte is consumed, so decoding resumes at the next byte; 0xFF, for
    // instance, gives "%FF".
    if (character == static_cast<gunichar>(-1) || character == static_cast<gunichar>(-2)) {
      std::snprintf(buffer, sizeof buffer, "%%%02X", static_cast<unsigned char>(*start));
      out += buffer;
      ++at;
      continue;
    }
    const size_t next = static_cast<size_t>(g_utf8_next_char(start) - utf8.data());
    if (charset == PageCharset::kUtf8 && character >= 0x80) {
      out.append(start, next - at);
      at = next;
      continue;
    }
    at = next;
    const std::optional<unsigned char> byte = fonts::UnicodeToCp1252(character);
    if (!byte) {
      // For example, U+4E2D gives "&#20013;".
      std::snprintf(buffer, sizeof buffer, "&#%u;", static_cast<unsigned>(character));
      out += buffer;
    } else {
      AppendEscaped(out, static_cast<char>(*byte));
    }
  }
  return out;
}

std::string PageLink(std::string_view utf8, PageCharset charset) {
  // A browser drops blanks and controls at either end of an address, and every tab and
  // line break inside it.
  size_t first = 0;
  while (first < utf8.size() && IsBlank(utf8[first])) ++first;
  size_t end = utf8.size();
  while (end > first && IsBlank(utf8[end - 1])) --end;
  // Leading blanks are encoded below, so a name that starts with a blank never begins with a
  // scheme.
  const bool scheme = StartsWithScheme(utf8);
  std::string encoded;
  encoded.reserve(utf8.size());
  for (size_t at = 0; at < utf8.size(); ++at) {
    const char c = utf8[at];
    // Only a "%" followed by two hex digits is encoded: "a%25" yields "a%2525", while "50%.txt"
    // keeps its "%".
    const bool percentEscape =
        c == '%' && at + 2 < utf8.size() && IsHexDigit(utf8[at + 1]) && IsHexDigit(utf8[at + 2]);
    const bool atAnEnd = at < first || at >= end;
    if (c == '#' || c == '?' || c == '\\' || percentEscape ||
        static_cast<unsigned char>(c) < 0x20 || c == 0x7f || (atAnEnd && c == ' ') ||
        (scheme && c == ':')) {
      char buffer[4];
      std::snprintf(buffer, sizeof buffer, "%%%02X", static_cast<unsigned char>(c));
      encoded += buffer;
    } else {
      encoded += c;
    }
  }
  return PageValue(encoded, charset);
}

std::string AttributeValue(std::string_view name, std::string_view pageText) {
  // The test looks at the raw name, not the escaped pageText: "my movie" is quoted, while "movie"
  // stays bare.
  const bool quoted =
      name.empty() || std::any_of(name.begin(), name.end(), [](char c) {
        return IsBlank(c) || c == '"' || c == '\'' || c == '=' || c == '<' || c == '>' || c == '`';
      });
  return quoted ? "\"" + std::string(pageText) + "\"" : std::string(pageText);
}

}  // namespace vq::page
