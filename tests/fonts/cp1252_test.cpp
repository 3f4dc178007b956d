#include "fonts/cp1252.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8ToCp1252, MapsEachCharacterToItsByteOrAQuestionMark) {
  const struct {
    std::string utf8;
    std::string cp1252;
  } cases[] = {
      {"Your Text", "Your Text"},
      {"caf\xC3\xA9", "caf\xE9"},  // é is 233
      {"\xE2\x82\xAC"
       "5",
       "\x80"
       "5"},  // € is 128
      {"\xE2\x80\x9Chi\xE2\x80\x9D", "\x93hi\x94"},
      {"\xD0\x96x", "?x"},        // Cyrillic Zhe is not in the code page
      {"\xF0\x9F\x8E\xAC", "?"},  // one character beyond the basic plane, one "?"
      {"a\xFF"
       "b",
       "a?b"},  // a malformed byte
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(fonts::Utf8ToCp1252(c.utf8), c.cp1252) << c.utf8;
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

TEST(Cp1252ToUtf8, RoundTripsEveryDefinedByte) {
  for (int byte = 1; byte < 256; ++byte) {
    if (byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D) continue;
    const std::string one(1, static_cast<char>(byte));
    EXPECT_EQ(fonts::Utf8ToCp1252(fonts::Cp1252ToUtf8(one)), one) << byte;
  }
}

}  // namespace
