// The six calls as the program makes them, read back from the written file.
#include "libvelloranflash/velloranflash.h"
#include "libvelloranflash/velloranflash_layouts.h"
#include "tests/support/files.h"
#include "tests/support/glyph_params.h"
#include "tests/support/swf_reader.h"

#include <gtest/gtest.h>

#include <sys/resource.h>  // setrlimit
#include <array>
#include <climits>  // INT32_MIN, INT32_MAX
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <string>

namespace {

using vq::test::ParsePlaceObject2;
using vq::test::ReadMovie;
using Block = std::array<int32_t, FLASH_TXFM_BLOCK_SIZE>;

// A resting placement at (x, y). It has scale 50 on both axes, which other tests raise to 100 for
// twice the size, and a multiply of 255 in every channel, which writes no colour transform.
Block Rest(int32_t x, int32_t y) {
  return {1, 50, 50, 0, 0, 0, x, y, 1, 0, 0, 0, 0, 1, 255, 255, 255, 255};
}

// The library as a new process finds it, whichever tests ran before in this one: the calls
// run in a fresh copy of the test program, which reports what they answered.
TEST(LibraryStartTest, CallsBeforeAnyMovieFail) {
  // Saves the global death-test style so it can be restored after the test.
  const std::string style = GTEST_FLAG_GET(death_test_style);
  // With the threadsafe style the child re-executes the test binary instead of forking. Library
  // state left by earlier tests in this process is therefore absent.
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh program, not a fork of this one
  const auto said = [] { return flashLastError() ? flashLastError() : "(no error)"; };
  // The child prints each call's answer to stderr and exits 0. The regex is anchored with ^ and $,
  // so exactly those two lines must appear, including makeShape's id of 0.
  EXPECT_EXIT(
      {
        showFrame();
        std::fprintf(stderr, "showFrame: %s\n", said());
        const int32_t id = makeShape("DejaVu Sans", 65, 16, vq::test::kGlyphParams.data());
        std::fprintf(stderr, "makeShape: %d %s\n", id, said());
        std::exit(0);
      },
      testing::ExitedWithCode(0),
      "^showFrame: no movie has been started \\(createMovie\\)\n"
      "makeShape: 0 no movie has been started \\(createMovie\\)\n$");
  GTEST_FLAG_SET(death_test_style, style);
}

class LibraryTest : public testing::Test {
 protected:
  // Every test starts a fresh movie, which must succeed, with a white background.
  void SetUp() override {
    createMovie(25);
    ASSERT_EQ(flashLastError(), nullptr);
    setBkColor(255, 255, 255);
  }

  // The code is cast through unsigned char, so a char above 127 reaches makeShape as 128..255 and
  // not as a negative number.
  int32_t Shape(char code, const std::array<int32_t, 16>& params = vq::test::kGlyphParams) {
    const int32_t id =
        makeShape("DejaVu Sans", static_cast<unsigned char>(code), 16, params.data());
    EXPECT_EQ(flashLastError(), nullptr);
    return id;
  }

  void Place(int32_t id, const Block& block) {
    transformObject(id, id, block.data());
    EXPECT_EQ(flashLastError(), nullptr);
  }

  // Each call writes the same movie.swf, replacing the previous one, and parses it back.
  ReadMovie Write(int32_t width = 300, int32_t height = 150, int32_t rate = 25) {
    const std::string path = (folder_ / "movie.swf").string();
    writeMovie(path.c_str(), width, height, rate, 0);
    EXPECT_EQ(flashLastError(), nullptr) << flashLastError();
    return vq::test::ParseMovieFile(path);
  }

  vq::test::TempFolder folder_;
};

TEST_F(LibraryTest, AMovieHasItsHeaderAndTagsInOrder) {
  const int32_t a = Shape('A');
  Place(a, Rest(10, 20));
  showFrame();
  showFrame();
  // Width 400 and height 200 become 8000 and 4000 (×20). Rate 12 becomes 12 × 256 in the 8.8
  // fixed-point field. Rest(10, 20) becomes a translation of 200 and 400.
  const ReadMovie movie = Write(400, 200, 12);
  EXPECT_EQ(movie.signature, "CWS");
  EXPECT_EQ(movie.version, 8);
  EXPECT_EQ(movie.xMax, 8000);
  EXPECT_EQ(movie.yMax, 4000);
  EXPECT_EQ(movie.frameRate, 12 * 256);
  EXPECT_EQ(movie.frameCount, 2);
  using namespace vq::test;
  EXPECT_EQ(movie.Codes(),
            (std::vector<uint16_t>{kFileAttributes, kSetBackgroundColor, kDefineShape,
                                   kPlaceObject2, kShowFrame, kShowFrame, kEnd}));
  // Tag 1 is the background, written as the three bytes of the white colour set in SetUp.
  EXPECT_EQ(movie.tags[1].body, (std::vector<uint8_t>{255, 255, 255}));
  const auto place = ParsePlaceObject2(movie.tags[3].body);
  EXPECT_FALSE(place.move);
  // A placement's depth is the id that makeShape returned, while its character id is the shape
  // tag's own.
  EXPECT_EQ(place.depth, a);
  EXPECT_EQ(place.characterId, vq::test::ShapeId(movie.tags[2]));
  ASSERT_TRUE(place.matrix);
  EXPECT_FALSE(place.matrix->scale);  // the shape is drawn at the half size it is shown at
  EXPECT_EQ(place.matrix->translateX, 200);
  EXPECT_EQ(place.matrix->translateY, 400);
  EXPECT_FALSE(place.colorTransform);  // multiply 255 everywhere changes nothing
}

TEST_F(LibraryTest, IdenticalGlyphsShareOneShapeButNotTheirDepth) {
  const int32_t first = Shape('o');
  const int32_t second = Shape('o');
  const int32_t other = Shape('k');
  auto red = vq::test::kGlyphParams;
  red[FLASH_GLYPH_RED] = 255;
  const int32_t redO = Shape('o', red);
  // Each makeShape call returns a new id, even for the same glyph.
  EXPECT_EQ(std::set<int32_t>({first, second, other, redO}).size(), 4u);
  for (int32_t id : {first, second, other, redO}) Place(id, Rest(id * 30, 10));
  showFrame();
  const ReadMovie movie = Write();
  // The two 'o's with equal parameters share one DefineShape. The 'k' and the red 'o' each need
  // their own, which makes three.
  EXPECT_EQ(movie.Count(vq::test::kDefineShape), 3u);
  std::set<uint16_t> depths;
  std::vector<uint16_t> characters;
  for (const auto& tag : movie.tags) {
    if (tag.code != vq::test::kPlaceObject2) continue;
    const auto place = ParsePlaceObject2(tag.body);
    depths.insert(place.depth);
    characters.push_back(*place.characterId);
  }
  EXPECT_EQ(depths.size(), 4u);
  // The first two placements name the same character, each at a depth of its own.
  EXPECT_EQ(characters[0], characters[1]);
  EXPECT_NE(characters[0], characters[2]);
  EXPECT_NE(characters[0], characters[3]);
}

TEST_F(LibraryTest, StrikeOutIsReadOnlyWhenTheCountReachesIt) {
  // Has 17 slots, one more than the glyph parameters. The count passed to makeShape decides
  // whether the strike-out slot is read at all.
  std::array<int32_t, 17> struck{};
  std::copy(vq::test::kGlyphParams.begin(), vq::test::kGlyphParams.end(), struck.begin());
  struck[FLASH_GLYPH_STRIKEOUT] = 1;
  const int32_t plain = Shape('o');
  // A count of 16 stops before the strike-out position: the very shape of today.
  const int32_t countStopsShort = makeShape("DejaVu Sans", 'o', 16, struck.data());
  const int32_t barred = makeShape("DejaVu Sans", 'o', 17, struck.data());
  ASSERT_EQ(flashLastError(), nullptr);
  for (int32_t id : {plain, countStopsShort, barred}) Place(id, Rest(id * 30, 10));
  showFrame();
  const ReadMovie movie = Write();
  // plain and countStopsShort share one shape; only barred, with count 17, adds a second.
  EXPECT_EQ(movie.Count(vq::test::kDefineShape), 2u);
  std::vector<uint16_t> characters;
  for (const auto& tag : movie.tags) {
    if (tag.code == vq::test::kPlaceObject2) {
      characters.push_back(*ParsePlaceObject2(tag.body).characterId);
    }
  }
  ASSERT_EQ(characters.size(), 3u);
  EXPECT_EQ(characters[0], characters[1]);
  EXPECT_NE(characters[0], characters[2]);
}

TEST_F(LibraryTest, APlacementLastsAndOnlyChangesAreWritten) {
  const int32_t id = Shape('x');
  Place(id, Rest(10, 10));
  // Twelve frames with nothing changed add ShowFrame tags and no placement.
  for (int i = 0; i < 12; ++i) showFrame();  // the text at rest: nothing more to say
  Block faded = Rest(13, 10);
  faded[FLASH_TXFM_MULT_A] = 128;
  Place(id, Rest(99, 99));  // overridden within the frame: only the last call counts
  Place(id, faded);
  showFrame();
  Place(id, faded);  // the same again: nothing to write
  showFrame();
  Place(id, Rest(13, 10));  // back to its own colour at the same place
  showFrame();
  const ReadMovie movie = Write();
  // 12 + 3 = 15 frames, with only three PlaceObject2 tags: the first placement, the faded one and
  // the return to full colour. The repeated faded placement writes none.
  EXPECT_EQ(movie.frameCount, 15);
  EXPECT_EQ(movie.Count(vq::test::kPlaceObject2), 3u);
  std::vector<vq::test::ReadPlace> places;
  for (const auto& tag : movie.tags) {
    if (tag.code == vq::test::kPlaceObject2) places.push_back(ParsePlaceObject2(tag.body));
  }
  ASSERT_EQ(places.size(), 3u);
  // A change to an object already placed is a move, so it carries no character id.
  EXPECT_TRUE(places[1].move);
  EXPECT_FALSE(places[1].characterId);
  ASSERT_TRUE(places[1].matrix);
  // 13 × 20 = 260. The multiply of 128 is expected as 129 in the written transform.
  EXPECT_EQ(places[1].matrix->translateX, 260);
  ASSERT_TRUE(places[1].colorTransform && places[1].colorTransform->mult);
  EXPECT_EQ((*places[1].colorTransform->mult)[3], 129);
  EXPECT_FALSE(places[1].colorTransform->add);
  // Only the colour changed: the matrix stays out, an empty transform restores the colour.
  EXPECT_FALSE(places[2].matrix);
  ASSERT_TRUE(places[2].colorTransform);
  EXPECT_FALSE(places[2].colorTransform->mult);
  EXPECT_FALSE(places[2].colorTransform->add);
}

TEST_F(LibraryTest, AShapeIsDrawnAtItsFirstScaleAndOthersScaleFromThere) {
  const int32_t half = Shape('H');
  const int32_t full = Shape('H');
  const int32_t tiny = Shape('T');
  Place(half, Rest(5, 5));
  Block fullSize = Rest(5, 5);
  fullSize[FLASH_TXFM_SCALE_X] = fullSize[FLASH_TXFM_SCALE_Y] = 100;
  Place(full, fullSize);
  Block tinySize = Rest(5, 5);
  tinySize[FLASH_TXFM_SCALE_X] = tinySize[FLASH_TXFM_SCALE_Y] = 10;
  Place(tiny, tinySize);
  showFrame();
  Place(half, fullSize);
  showFrame();
  std::vector<vq::test::ReadPlace> places;
  for (const auto& tag : Write().tags) {
    if (tag.code == vq::test::kPlaceObject2) places.push_back(ParsePlaceObject2(tag.body));
  }
  ASSERT_EQ(places.size(), 4u);
  ASSERT_TRUE(places[0].matrix && places[1].matrix && places[2].matrix && places[3].matrix);
  EXPECT_FALSE(places[0].matrix->scale);  // the shape itself is at half size
  // Both 'H's share one shape, drawn at its first scale of 50. Placing it at 100 is a scale of 2,
  // and 2 × 65536 = 131072 in 16.16 fixed point.
  EXPECT_EQ(places[1].matrix->scale, std::make_pair(131072, 131072));
  // A shrink below a quarter would lose detail: that shape stays at full size.
  EXPECT_EQ(places[2].matrix->scale, std::make_pair(6554, 6554));
  // Here the first 'H' moves to 100, which again gives 131072, because its shape was drawn at 50.
  EXPECT_EQ(places[3].matrix->scale, std::make_pair(131072, 131072));
}

TEST_F(LibraryTest, AnyBlockGivesAPlacementThePlayerCanRead) {
  const int32_t values[] = {INT32_MIN, -1000000, -256, -1,  0,       1,
                            50,        100,      255,  256, 1000000, INT32_MAX};
  const int32_t ids[] = {Shape('A'), Shape('g'), Shape('A')};
  // A fixed seed makes the 100 frames the same on every run. The values include both int32
  // extremes and 0, and each HAS flag is forced to 0 or 1.
  std::mt19937 random(4);
  auto pick = [&] { return values[random() % std::size(values)]; };
  for (int frame = 0; frame < 100; ++frame) {
    for (int32_t id : ids) {
      Block block;
      for (int32_t& value : block) value = pick();
      for (int flag :
           {FLASH_TXFM_HAS_SCALE, FLASH_TXFM_HAS_ROTATE, FLASH_TXFM_HAS_ADD, FLASH_TXFM_HAS_MULT}) {
        block[flag] = static_cast<int32_t>(random() % 2);
      }
      Place(id, block);
    }
    showFrame();
  }
  const ReadMovie movie = Write();
  EXPECT_EQ(movie.frameCount, 100);
  for (const auto& tag : movie.tags) {
    if (tag.code == vq::test::kPlaceObject2) {
      // The reader throws on a placement it cannot parse, so any throw marks a malformed tag.
      EXPECT_NO_THROW(ParsePlaceObject2(tag.body));
    }
  }
}

TEST_F(LibraryTest, ASpaceIsPlaceableButWritesNothing) {
  const int32_t space = Shape(' ');
  // A space gets a real id that can be placed like any glyph, but the movie holds neither a shape
  // nor a placement for it.
  EXPECT_GT(space, 0);
  Place(space, Rest(5, 5));
  showFrame();
  const ReadMovie movie = Write();
  EXPECT_EQ(movie.Count(vq::test::kDefineShape), 0u);
  EXPECT_EQ(movie.Count(vq::test::kPlaceObject2), 0u);
}

TEST_F(LibraryTest, AShapeNeverShownIsNeverWritten) {
  Shape('A');
  const int32_t b = Shape('B');
  Place(b, Rest(5, 5));
  showFrame();
  // 'A' is made but never placed, so only the shape for 'B' is written.
  EXPECT_EQ(Write().Count(vq::test::kDefineShape), 1u);
}

TEST_F(LibraryTest, SizesAndRatesOutsideTheFormatAreBroughtIntoIt) {
  showFrame();
  ReadMovie movie = Write(0, -7, 0);
  // Width 0 and height -7 become the minimum of 20, and rate 0 becomes 1. The largest width
  // becomes 1073741820, height 5000 gives 100000, and rate 1000 is capped at 0x7FFF.
  EXPECT_EQ(movie.xMax, 20);
  EXPECT_EQ(movie.yMax, 20);
  EXPECT_EQ(movie.frameRate, 1);
  movie = Write(2147483647, 5000, 1000);
  EXPECT_EQ(movie.xMax, 1073741820);
  EXPECT_EQ(movie.yMax, 100000);
  EXPECT_EQ(movie.frameRate, 0x7FFF);
}

TEST_F(LibraryTest, AnOpenFrameIsClosedAndAMovieHasAtLeastOneFrame) {
  // A movie with no frame shown still writes one frame. In the second movie, a placement after the
  // last showFrame is closed into a second frame.
  EXPECT_EQ(Write().frameCount, 1);
  createMovie(25);
  const int32_t id = Shape('A');
  showFrame();
  Place(id, Rest(1, 1));
  const ReadMovie movie = Write();
  EXPECT_EQ(movie.frameCount, 2);
  EXPECT_EQ(movie.Count(vq::test::kPlaceObject2), 1u);
}

TEST_F(LibraryTest, CreateMovieDiscardsTheUnfinishedOne) {
  const int32_t id = Shape('A');
  Place(id, Rest(1, 1));
  showFrame();
  // The id from the discarded movie is gone, so transforming it fails as an unknown character.
  createMovie(25);
  EXPECT_EQ(flashLastError(), nullptr);
  transformObject(id, id, Rest(1, 1).data());
  EXPECT_STREQ(flashLastError(), ("no character with id " + std::to_string(id)).c_str());
  const ReadMovie movie = Write();
  EXPECT_EQ(movie.frameCount, 1);
  // The discarded movie's background is not carried over, and the new movie's ids begin again at
  // 1.
  EXPECT_EQ(movie.Count(vq::test::kSetBackgroundColor), 0u);
  EXPECT_EQ(Shape('A'), 1);  // ids start again
}

TEST_F(LibraryTest, BadArgumentsGetClearErrorsAndSuccessClearsThem) {
  struct Case {
    std::function<void()> call;
    const char* message;
  };
  const Case cases[] = {
      {[] { setBkColor(256, 0, 0); }, "red must be 0..255, not 256"},
      {[] { makeShape("Arial", 300, 16, vq::test::kGlyphParams.data()); },
       "makeShape: character code must be 0..255, -1 (a unit's text) or -2 (a box), not 300"},
      {[] { makeShape("Arial", 65, 15, vq::test::kGlyphParams.data()); },
       "makeShape: expected 15 glyph parameters (count 16), got count 15"},
      {[] { makeShape(nullptr, 65, 16, vq::test::kGlyphParams.data()); },
       "makeShape: no font name"},
      {[] { transformObject(1, 2, Rest(0, 0).data()); },
       "transformObject: the two ids differ (1 and 2)"},
      {[] { transformObject(7, 7, Rest(0, 0).data()); }, "no character with id 7"},
      {[] { transformObject(0, 0, Rest(0, 0).data()); }, "no character with id 0"},
  };
  // Shape id 1 exists, so the transform cases fail only because the ids differ or name 7 or 0.
  Shape('A');
  // Each bad call sets its own message, and the following successful showFrame must clear it back
  // to null.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    c.call();
    ASSERT_NE(flashLastError(), nullptr);
    EXPECT_STREQ(flashLastError(), c.message);
    showFrame();
    EXPECT_EQ(flashLastError(), nullptr);
  }
}

TEST_F(LibraryTest, ABadGlyphStyleFailsWithItsMessageAndCountZeroIsPlainAgain) {
  std::array<int32_t, FLASH_STYLE_PARAM_COUNT> style{};
  style[FLASH_STYLE_HAS_OUTLINE] = 1;
  style[FLASH_STYLE_OUTLINE_A] = 255;
  style[FLASH_STYLE_OUTLINE_WIDTH] = 128;
  // Copies the valid outline style with one position changed, so each bad case differs from it in
  // one value.
  const auto with = [&style](int position, int32_t value) {
    std::array<int32_t, FLASH_STYLE_PARAM_COUNT> changed = style;
    changed[static_cast<size_t>(position)] = value;
    return changed;
  };
  const struct {
    int32_t count;
    std::array<int32_t, FLASH_STYLE_PARAM_COUNT> params;
    const char* message;
  } cases[] = {
      {FLASH_STYLE_PARAM_COUNT, with(FLASH_STYLE_OUTLINE_WIDTH, -64),
       "setGlyphStyle: the outline's width must be 0 or more, not -64"},
      {FLASH_STYLE_PARAM_COUNT, with(FLASH_STYLE_OUTLINE_R, 256),
       "setGlyphStyle: the outline's red must be 0..255, not 256"},
      {1, style,
       "setGlyphStyle: expected count 23 with its parameters, or 0 for plain glyphs, "
       "not 1"},
      {-1, style,
       "setGlyphStyle: expected count 23 with its parameters, or 0 for plain glyphs, "
       "not -1"},
  };
  // Counts 1 and -1 are neither the full count nor 0, so they are refused before any style
  // applies.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    setGlyphStyle(c.count, c.params.data());
    ASSERT_NE(flashLastError(), nullptr);
    EXPECT_STREQ(flashLastError(), c.message);
  }
  // Plain, styled, plain again: the outlined glyph is a shape of its own; the last shares the
  // first's.
  Shape('A');
  setGlyphStyle(FLASH_STYLE_PARAM_COUNT, style.data());
  EXPECT_EQ(flashLastError(), nullptr);
  Shape('A');
  setGlyphStyle(0, nullptr);
  EXPECT_EQ(flashLastError(), nullptr);
  Shape('A');
  // The three shapes of this fresh movie have ids 1 to 3, so each one is placed by number.
  for (int32_t id = 1; id <= 3; ++id) Place(id, Rest(0, 0));
  const ReadMovie movie = Write();
  constexpr uint16_t kDefineShape4 = 83;  // where a styled shape needs it
  // Three glyphs give only two shape definitions of any kind: one for the outlined 'A', and one
  // shared by the two plain 'A's.
  EXPECT_EQ(movie.Count(vq::test::kDefineShape) + movie.Count(vq::test::kDefineShape3) +
                movie.Count(kDefineShape4),
            2u);
}

TEST(LibraryLimitsTest, TooManyCharactersFailsAtTheCallThatRunsOut) {
  createMovie(25);
  int32_t last = 0;
  // The 65535 calls cycle through 'a'..'z', so most are repeats that share a shape, yet each takes
  // a new id. The last id is 65535, and the next call returns 0 with the error.
  for (int i = 0; i < 65535; ++i) {
    last = makeShape("DejaVu Sans", 'a' + i % 26, 16, vq::test::kGlyphParams.data());
    ASSERT_EQ(flashLastError(), nullptr) << "call " << i;
  }
  EXPECT_EQ(last, 65535);
  EXPECT_EQ(makeShape("DejaVu Sans", 'a', 16, vq::test::kGlyphParams.data()), 0);
  EXPECT_STREQ(flashLastError(), "too many characters for one movie (at most 65535)");
  // The movie is still whole: the last character can be placed.
  transformObject(last, last, Rest(0, 0).data());
  EXPECT_EQ(flashLastError(), nullptr);
}

#if defined(__has_feature)
// Falls back to 0 where __has_feature is absent, so the sanitizer check in the #if compiles with
// every compiler.
#define VQ_HAS_FEATURE(feature) __has_feature(feature)
#else
#define VQ_HAS_FEATURE(feature) 0
#endif

// Runs in a child process whose address space is capped just above what it already uses.
void RunOutOfMemory() {
  createMovie(25);
  const int32_t id = makeShape("DejaVu Sans", 'A', 16, vq::test::kGlyphParams.data());
  // VmSize in /proc/self/status is the address space in use, in kB. The cap is that plus 256 kB,
  // so memory runs out soon after it is set.
  std::ifstream status("/proc/self/status");
  std::string line;
  long long sizeKb = 0;
  while (std::getline(status, line)) {
    if (line.rfind("VmSize:", 0) == 0) sizeKb = std::stoll(line.substr(7));
  }
  const rlim_t cap = static_cast<rlim_t>(sizeKb + 256) * 1024;
  rlimit limit{};
  // Exit code 2 marks a setup failure, distinct from the codes of the checks below.
  if (sizeKb == 0 || getrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(2);
  const rlim_t uncapped = limit.rlim_cur;
  std::string failure;
  failure.reserve(64);  // kept without allocating once memory has run out
  limit.rlim_cur = cap;
  if (setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(2);
  // Alternating x between 0 and 1 changes the placement every frame, so each frame writes a new
  // tag. The loop runs until a call fails or 65535 frames pass.
  for (int frame = 0; frame < 65535 && failure.empty(); ++frame) {
    // Either call may be the one that runs out.
    transformObject(id, id, Rest(frame % 2, 0).data());
    if (!flashLastError()) showFrame();
    if (flashLastError()) failure = flashLastError();
  }
  // Exit code 3 means memory never ran out, or ran out with some other message.
  if (failure != "Out of memory") std::_Exit(3);
  // Memory to spare again, so that what follows is the movie's answer, not another shortage.
  limit.rlim_cur = uncapped;
  if (setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(2);
  showFrame();  // the movie lost a frame: it must not be written as if whole
  // Exit code 4 unless showFrame refuses with the incomplete-movie message. Exit code 5 if
  // createMovie then fails to start a fresh movie.
  if (std::string(flashLastError() ? flashLastError() : "") !=
      "the movie is incomplete after an earlier failure (start a new one)") {
    std::_Exit(4);
  }
  createMovie(25);
  std::_Exit(flashLastError() ? 5 : 0);
}

TEST(LibraryLimitsTest, RunningOutOfMemoryIsReportedAndEndsTheMovie) {
#if defined(__SANITIZE_ADDRESS__) || VQ_HAS_FEATURE(address_sanitizer)
  GTEST_SKIP() << "AddressSanitizer keeps its own shadow memory, which the address-space cap "
                  "starves: its allocator then hangs instead of failing; the plain build runs this";
#endif
  EXPECT_EXIT(RunOutOfMemory(), testing::ExitedWithCode(0), "");
}

TEST(LibraryLimitsTest, TooManyFramesFailsAtTheFrameThatRunsOut) {
  createMovie(25);
  // 65535 frames are accepted, and the 65536th showFrame is refused with the limit message.
  for (int i = 0; i < 65535; ++i) showFrame();
  EXPECT_EQ(flashLastError(), nullptr);
  showFrame();
  EXPECT_STREQ(flashLastError(), "too many frames for one movie (at most 65535)");
}

}  // namespace
