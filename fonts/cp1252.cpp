#include "fonts/cp1252.h"

#include "base/c_handle.h"

#include <glib.h>

#include <array>
#include <map>

namespace vq::fonts {
namespace {

using GString = vq::CHandle<gchar, g_free>;

std::array<char32_t, 256> BuildTable() {
  std::array<char32_t, 256> table{};
  for (int byte = 0; byte < 256; ++byte) {
    const char in = static_cast<char>(byte);
    gsize written = 0;
    GString utf8(g_convert(&in, 1, "UTF-8", "WINDOWS-1252", nullptr, &written, nullptr));
    table[byte] = utf8 ? g_utf8_get_char(utf8.get()) : static_cast<char32_t>(byte);
  }
  return table;
}

}  // namespace

char32_t Cp1252ToUnicode(unsigned char byte) {
  static const std::array<char32_t, 256> table = BuildTable();
  return table[byte];
}

std::optional<unsigned char> UnicodeToCp1252(char32_t character) {
  static const std::map<char32_t, unsigned char> bytes = [] {
    std::map<char32_t, unsigned char> made;
    for (int byte = 0; byte < 256; ++byte) {
      made.emplace(Cp1252ToUnicode(static_cast<unsigned char>(byte)),
                   static_cast<unsigned char>(byte));
    }
    return made;
  }();
  const auto found = bytes.find(character);
  if (found == bytes.end()) return std::nullopt;
  return found->second;
}

}  // namespace vq::fonts
