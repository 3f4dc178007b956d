/*
 * Checks the trace format. JsonString turns UTF-8 into a quoted JSON string made only of ASCII. A
 * TracingLibrary wraps another library and an output stream, and writes one line for each call:
 * the call's name, then its arguments in order, and for makeShape the returned id after "->". The
 * first tests read those lines back through RecordingLibrary. The last test builds a
 * TracingLibrary by hand over a CountingLibrary, so that it can break the stream and see what a
 * failed line does to the call.
 */
#include "movielib/tracing_library.h"

#include "tests/support/glyph_params.h"
#include "tests/support/recording_library.h"

#include <gtest/gtest.h>

#include <array>

namespace vq::movielib {
namespace {

using test::CountingLibrary;
using test::RecordingLibrary;

TEST(JsonString, EscapesToAsciiJson) {
  const struct {
    std::string utf8;
    std::string json;
  } cases[] = {
      {"Arial", R"("Arial")"},
      {"/tmp/a b.swf", R"("/tmp/a b.swf")"},
      {"say \"hi\"\\", R"("say \"hi\"\\")"},
      {"tab\there\n", R"("tab\u0009here\u000a")"},
      {"caf\xC3\xA9", R"("caf\u00e9")"},
      {"\xE2\x82\xAC", R"("\u20ac")"},
      {"\xF0\x9F\x8E\xAC", R"("\ud83c\udfac")"},  // beyond the basic plane: a surrogate pair
      {"bad\xFF", R"("bad\u00ff")"},              // a byte that is no UTF-8 stands for itself
      {"\x7F", R"("\u007f")"},
  };
  // Streaming c.json names the failing case in the test output.
  for (const auto& c : cases) EXPECT_EQ(JsonString(c.utf8), c.json) << c.json;
}

TEST(TracingLibrary, WritesOneLinePerCallInCallOrder) {
  RecordingLibrary library;
  library.createMovie(25);
  library.setBkColor(255, 254, 0);
  std::array params = test::kGlyphParams;
  // The value 77 appears nowhere in the expected line, so at a count of 16 the trace leaves the
  // strike-out entry out.
  params[FLASH_GLYPH_STRIKEOUT] = 77;
  EXPECT_EQ(library.makeShape("Arial", 65, 16, params.data()), 1);
  // All eighteen fields of the block are traced in declaration order, after the two ids.
  TxfmBlock block{1, 50, 50, 0, 0, 0, 145, 57, 0, 0, 0, 0, 0, 1, 255, 255, 255, 255};
  library.transformObject(1, 1, block);
  library.showFrame();
  // The negative height is written as it is, sign included.
  library.writeMovie("/tmp/a.swf", 300, -150, 25, 0);
  EXPECT_EQ(library.Lines(),
            (std::vector<std::string>{
                "createMovie 25",
                "setBkColor 255 254 0",
                "makeShape \"Arial\" 65 16 0 0 300 150 3 1 6 8 0 0 255 10 0 0 0 -> 1",
                "transformObject 1 1 1 50 50 0 0 0 145 57 0 0 0 0 0 1 255 255 255 255",
                "showFrame",
                "writeMovie \"/tmp/a.swf\" 300 -150 25 0",
            }));
}

TEST(TracingLibrary, WritesTheGlyphStyleAndABoxsOwnParameters) {
  RecordingLibrary library;
  std::array<int32_t, FLASH_STYLE_PARAM_COUNT> style{};
  // Each entry holds its own position plus one, so a dropped or reordered entry shows in the
  // trace.
  for (int32_t i = 0; i < FLASH_STYLE_PARAM_COUNT; ++i) style[static_cast<size_t>(i)] = i + 1;
  library.setGlyphStyle(FLASH_STYLE_PARAM_COUNT, style.data());
  // With a count of 0 only the count is written and nothing is read through the null pointer.
  library.setGlyphStyle(0, nullptr);
  library.setGlyphStyle(5, nullptr);  // refused by the library unread, so traced unread
  const std::array<int32_t, FLASH_BOX_PARAM_COUNT> box{3008, 2816, 384, 0, 255, 0, 64};
  // The trace shows the code as -2 and the count as 8, but writes only the seven box entries the
  // array holds.
  EXPECT_EQ(library.makeShape("", FLASH_CODE_BOX, FLASH_BOX_PARAM_COUNT + 1, box.data()), 1);
  EXPECT_EQ(library.Lines(),
            (std::vector<std::string>{
                "setGlyphStyle 23 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23",
                "setGlyphStyle 0",
                "setGlyphStyle 5",
                "makeShape \"\" -2 8 3008 2816 384 0 255 0 64 -> 1",
            }));
}

TEST(TracingLibrary, WritesTheTextOfAUnitBeyondTheCodePage) {
  RecordingLibrary library;
  library.createMovie(25);
  // "Жé": Ж and e + U+0301 as UTF-8, five bytes after the strike-out position and the length.
  const int32_t params[22] = {0,  0, 300, 150, 3, 1, 6,    8,    0,   0,    255,
                              10, 0, 0,   0,   0, 5, 0xD0, 0x96, 'e', 0xCC, 0x81};
  // The code -1 makes the trace write sixteen numbers and then the text bytes through JsonString.
  // The length entry 5 does not appear on its own, and the five bytes come out as three escaped
  // code points.
  EXPECT_EQ(library.makeShape("Arial", -1, 23, params), 1);
  EXPECT_EQ(library.Lines().back(),
            "makeShape \"Arial\" -1 23 0 0 300 150 3 1 6 8 0 0 255 10 0 0 0 0 \"\\u0416e\\u0301\" "
            "-> 1");
}

}  // namespace

namespace {

TEST(TracingLibrary, EndsTheBuildAtALineItCannotWrite) {
  CountingLibrary inner;
  std::ostringstream room;
  // The stream shares the string stream's buffer, so badbit can be set on it alone.
  std::ostream out(room.rdbuf());
  TracingLibrary tracing(inner, out);
  tracing.createMovie(25);
  out.setstate(std::ios::badbit);  // the trace's file refuses the next line
  // A frame count of 0 shows that a call whose line cannot be written is not passed on to the
  // wrapped library.
  EXPECT_THROW(tracing.showFrame(), MovieLibraryError);
  EXPECT_EQ(inner.frames, 0);  // the untraced call is not made
  int32_t params[16] = {};
  // The badbit stays set, so each later call fails the same way, makeShape included.
  EXPECT_THROW(tracing.makeShape("Arial", 65, 16, params), MovieLibraryError);
}

}  // namespace
}  // namespace vq::movielib
