// Text that is read right to left comes in as it is read, while every character keeps its
// place on the line: the build's calls, as the movie file, the preview and the exports get them.
#include "app/build_movie.h"
#include "app/effect_table.h"

#include "tests/support/recording_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vq::app {
namespace {

using test::CountingLibrary;

/// Keeps, for each shape, when it is first placed and where it is placed last.
class PlacingLibrary : public CountingLibrary {
 public:
  void transformObject(int32_t id, int32_t depth, const movielib::TxfmBlock& block) override {
    if (!lastX.contains(id)) firstPlaced.push_back(id);
    lastX[id] = block[FLASH_TXFM_TRANSLATE_X];
    lastY[id] = block[FLASH_TXFM_TRANSLATE_Y];
    CountingLibrary::transformObject(id, depth, block);
  }

  std::vector<int32_t> firstPlaced;  // shape ids, in the order they first come on stage
  std::map<int32_t, int32_t> lastX;  // by shape id
  std::map<int32_t, int32_t> lastY;
};

int32_t EffectIndex(std::string_view name) {
  for (size_t i = 0; i < kEffects.size(); ++i) {
    if (kEffects[i].name == name) return static_cast<int32_t>(i);
  }
  throw std::invalid_argument("no effect " + std::string(name));
}

/// The calls of a build of text with the named effect.
PlacingLibrary Build(std::string_view effect, const std::string& text) {
  BuildSettings settings;
  settings.effectIndex = EffectIndex(effect);
  BuildState state;
  state.movieText = text;
  engine::Random random;
  PlacingLibrary library;
  RunMovieCalls(library, "movie.swf", settings, state, random, 8);
  return library;
}

/// The units in the order they first come on stage; the library hands out ids 1, 2, ... to the
/// units from the left, line by line.
std::vector<int32_t> UnitsAsTheyComeIn(const PlacingLibrary& library) {
  std::vector<int32_t> read;
  for (int32_t id : library.firstPlaced) read.push_back(id - 1);
  return read;
}

TEST(ReadingOrderBuild, TypewriterAndRollerBringTheTextInAsItIsRead) {
  const struct {
    const char* text;
    std::vector<int32_t> read;  // the units' places on the line, from the left, as they come in
  } cases[] = {
      {"Your Text", {0, 1, 2, 3, 4, 5, 6, 7, 8}},
      // The first letter, ש, stands rightmost and comes in first.
      {"שלום עולם", {8, 7, 6, 5, 4, 3, 2, 1, 0}},
      // Words of joined letters: مرحبا, on the right, first.
      {"مرحبا بالعالم", {2, 1, 0}},
      // Hello and 123 left to right; between them שלום from its right end.
      {"Hello שלום 123", {0, 1, 2, 3, 4, 5, 13, 12, 11, 10, 9, 6, 7, 8}},
  };
  for (const char* effect : {"Typewriter", "Roller"}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(effect) + " \"" + c.text + "\"");
      const PlacingLibrary library = Build(effect, c.text);

      EXPECT_EQ(UnitsAsTheyComeIn(library), c.read);
      // At the end the line stands as it is laid out: each unit right of the one before.
      std::vector<int32_t> xs;
      for (const auto& [id, x] : library.lastX) xs.push_back(x);
      EXPECT_EQ(std::adjacent_find(xs.begin(), xs.end(), std::greater_equal<>()), xs.end())
          << ::testing::PrintToString(xs);
    }
  }
}

TEST(ReadingOrderBuild, TypewriterAndRollerReadTheLinesTopFirst) {
  const struct {
    const char* text;
    std::vector<int32_t> read;  // the units, counted line by line from the left
  } cases[] = {
      {"ab\ncd", {0, 1, 2, 3}},
      {"ab\nשל", {0, 1, 3, 2}},
      {"של\nab", {1, 0, 2, 3}},
  };
  for (const char* effect : {"Typewriter", "Roller"}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(effect) + " \"" + c.text + "\"");
      const PlacingLibrary library = Build(effect, c.text);

      EXPECT_EQ(UnitsAsTheyComeIn(library), c.read);
      // Each line ends at rest on a row of its own, the second below the first, its units
      // from the left again.
      EXPECT_EQ(library.lastY.at(1), library.lastY.at(2));
      EXPECT_EQ(library.lastY.at(3), library.lastY.at(4));
      EXPECT_GT(library.lastY.at(3), library.lastY.at(1));
      EXPECT_LT(library.lastX.at(1), library.lastX.at(2));
      EXPECT_LT(library.lastX.at(3), library.lastX.at(4));
      EXPECT_LT(library.lastX.at(3), library.lastX.at(2));
    }
  }
}

}  // namespace
}  // namespace vq::app
