#include "fonts/cp1252.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace vq::fonts {
namespace {

TEST(UnicodeToCp1252, MapsEachCharacterToItsByteOrNothing) {
  const struct {
    char32_t character;
    std::optional<unsigned char> byte;
  } cases[] = {
      {U'Y', 'Y'},
      {U'\u00E9', 0xE9},  // é is 233
      {U'\u20AC', 0x80},  // € is 128
      {U'\u201C', 0x93},  // the quotation marks
      {U'\u201D', 0x94},
      {U'\u0081', 0x81},              // an undefined byte's own C1 control
      {U'\u0080', std::nullopt},      // a C1 control whose byte stands for another character
      {U'\u00A0', 0xA0},              // Latin-1 again past the controls
      {U'\u0416', std::nullopt},      // Cyrillic Zhe is not in the code page
      {U'\U0001F3AC', std::nullopt},  // nor anything beyond the basic plane
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fonts::UnicodeToCp1252(c.character), c.byte) << uint32_t{c.character};
  }
}

TEST(Cp1252ToUnicode, CoversEveryByte) {
  EXPECT_EQ(fonts::Cp1252ToUnicode('A'), U'A');
  EXPECT_EQ(fonts::Cp1252ToUnicode(0x80), U'\u20AC');
  EXPECT_EQ(fonts::Cp1252ToUnicode(0x9F), U'\u0178');
  EXPECT_EQ(fonts::Cp1252ToUnicode(0xE9), U'\u00E9');
  // The five bytes the code page leaves undefined stand for the C1 control of their value.
  for (unsigned char undefined : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
    EXPECT_EQ(fonts::Cp1252ToUnicode(undefined), char32_t{undefined});
  }
}

// Every byte as the C library's converter reads the code page.
TEST(Cp1252ToUnicode, AgreesWithTheSystemsConverter) {
  for (int byte = 0; byte < 256; ++byte) {
    const char in = static_cast<char>(byte);
    gsize written = 0;
    gchar* utf8 = g_convert(&in, 1, "UTF-8", "WINDOWS-1252", nullptr, &written, nullptr);
    const char32_t expected = utf8 ? g_utf8_get_char(utf8) : static_cast<char32_t>(byte);
    g_free(utf8);
    EXPECT_EQ(fonts::Cp1252ToUnicode(static_cast<unsigned char>(byte)), expected) << byte;
  }
}

TEST(UnicodeToCp1252, RoundTripsEveryDefinedByte) {
  for (int byte = 1; byte < 256; ++byte) {
    if (byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D) continue;
    const auto code = static_cast<unsigned char>(byte);
    EXPECT_EQ(fonts::UnicodeToCp1252(fonts::Cp1252ToUnicode(code)), code) << byte;
  }
}

}  // namespace
}  // namespace vq::fonts
