#include "page/html_text.h"

#include <glib.h>

#include <cstdio>  // std::snprintf

#include "fonts/cp1252.h"

namespace {

/// The Windows-1252 byte for a character, or -1 when the code page lacks it.
int Cp1252Byte(char32_t character) {
  if (character < 0x80) return static_cast<int>(character);
  for (int byte = 0x80; byte < 0x100; ++byte) {
    if (fonts::Cp1252ToUnicode(static_cast<unsigned char>(byte)) == character) return byte;
  }
  return -1;
}

void AppendEscaped(std::string& out, char c) {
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

}  // namespace

std::string HtmlEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) AppendEscaped(out, c);
  return out;
}

std::string PageValue(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  size_t at = 0;
  while (at < utf8.size()) {
    const gchar* start = utf8.data() + at;
    const gunichar character =
        g_utf8_get_char_validated(start, static_cast<gssize>(utf8.size() - at));
    char buffer[16];
    if (character == static_cast<gunichar>(-1) || character == static_cast<gunichar>(-2)) {
      std::snprintf(buffer, sizeof buffer, "%%%02X", static_cast<unsigned char>(*start));
      out += buffer;
      ++at;
      continue;
    }
    at = static_cast<size_t>(g_utf8_next_char(start) - utf8.data());
    const int byte = Cp1252Byte(character);
    if (byte < 0) {
      std::snprintf(buffer, sizeof buffer, "&#%u;", static_cast<unsigned>(character));
      out += buffer;
    } else {
      AppendEscaped(out, static_cast<char>(byte));
    }
  }
  return out;
}
