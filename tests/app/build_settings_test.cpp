/*
 * Checks that ReadSpinField reads a whole text as a signed 32-bit integer, giving 0 for anything
 * else, and that a colour is split into its three low bytes.
 */
#include "app/build_settings.h"

#include <gtest/gtest.h>

namespace vq::app {
namespace {

// Leading spaces and one sign are accepted; trailing spaces, fractions, hex, repeated signs and
// values outside the 32-bit range all read as 0.
TEST(ReadSpinField, ReadsTheTextAsASigned32BitInteger) {
  const struct {
    const char* text;
    int32_t value;
  } cases[] = {
      {"300", 300},
      {"  25", 25},
      {"+7", 7},
      {"-12", -12},
      {"5000", 5000},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"", 0},
      {"   ", 0},
      {"abc", 0},
      {"12.5", 0},
      {"12 ", 0},
      {"1 2", 0},
      {"+-3", 0},
      {"--3", 0},
      {"-", 0},
      {"2147483648", 0},
      {"-2147483649", 0},
      {"99999999999999999999", 0},
      {"0x10", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadSpinField(c.text), c.value) << '"' << c.text << '"';
}

// Red is the lowest byte and blue the third, so the high bit of 0x80000008 is ignored and its low
// 8 reads as red.
TEST(Colours, SplitIntoTheirLowThreeBytes) {
  EXPECT_EQ(RedOf(0x0000FF), 255);
  EXPECT_EQ(GreenOf(0x0000FF), 0);
  EXPECT_EQ(BlueOf(0xFF0000), 255);
  // A symbolic system colour is split as it is stored.
  EXPECT_EQ(RedOf(0x80000008), 8);
  EXPECT_EQ(GreenOf(0x80000008), 0);
  EXPECT_EQ(BlueOf(0x80000008), 0);
}

}  // namespace
}  // namespace vq::app
