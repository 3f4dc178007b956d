// Movies made at once on several threads, each through the six calls of its own thread.
#include "libvelloranflash/velloranflash.h"
#include "libvelloranflash/velloranflash_layouts.h"
#include "tests/support/files.h"
#include "tests/support/glyph_params.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <barrier>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Block = std::array<int32_t, FLASH_TXFM_BLOCK_SIZE>;

/// One movie's calls, step by step: a letter on a background, with one call that fails.
using MovieSteps = std::vector<std::function<void()>>;

MovieSteps Steps(char letter, int32_t red, const std::string& path) {
  auto shape = std::make_shared<int32_t>(0);
  return {
      [] { createMovie(25); },
      [red] { setBkColor(red, 255, 255); },
      [letter, shape] {
        *shape = makeShape("DejaVu Sans", letter, 16, vq::test::kGlyphParams.data());
      },
      [] { transformObject(99, 99, Block{}.data()); },  // no such shape
      [shape] {
        const Block rest = {1, 50, 50, 0, 0, 0, 30, 40, 1, 0, 0, 0, 0, 1, 255, 255, 255, 255};
        transformObject(*shape, *shape, rest.data());
      },
      [] { showFrame(); },
      [path] { writeMovie(path.c_str(), 200, 100, 25, 0); },
  };
}

/// Runs the steps, waiting as betweenSteps says after each; what flashLastError said after each.
std::vector<std::string> RunSteps(const MovieSteps& movie,
                                  const std::function<void()>& betweenSteps) {
  std::vector<std::string> errors;
  for (const auto& step : movie) {
    step();
    errors.emplace_back(flashLastError() ? flashLastError() : "");
    betweenSteps();
  }
  return errors;
}

TEST(LibraryThreadsTest, EachThreadMakesItsOwnMovieWithItsOwnErrors) {
  const vq::test::TempFolder folder;
  // Each movie alone first, then both at once, call for call in step.
  const std::vector<std::string> errorsAlone =
      RunSteps(Steps('A', 10, (folder / "alone-a.swf").string()), [] {});
  EXPECT_EQ(RunSteps(Steps('W', 200, (folder / "alone-b.swf").string()), [] {}), errorsAlone);
  ASSERT_NE(errorsAlone[3], "");  // the call that fails, and only it
  EXPECT_EQ(std::count(errorsAlone.begin(), errorsAlone.end(), ""), 6);

  const MovieSteps togetherA = Steps('A', 10, (folder / "a.swf").string());
  const MovieSteps togetherB = Steps('W', 200, (folder / "b.swf").string());
  std::barrier inStep(2);
  std::vector<std::string> errorsA;
  std::vector<std::string> errorsB;
  {
    std::jthread a([&] { errorsA = RunSteps(togetherA, [&] { inStep.arrive_and_wait(); }); });
    std::jthread b([&] { errorsB = RunSteps(togetherB, [&] { inStep.arrive_and_wait(); }); });
  }
  EXPECT_EQ(errorsA, errorsAlone);
  EXPECT_EQ(errorsB, errorsAlone);
  EXPECT_EQ(vq::test::ReadFile(folder / "a.swf"), vq::test::ReadFile(folder / "alone-a.swf"));
  EXPECT_EQ(vq::test::ReadFile(folder / "b.swf"), vq::test::ReadFile(folder / "alone-b.swf"));
}

}  // namespace
