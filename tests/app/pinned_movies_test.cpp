// The pinned builds: what the movies make writes show, and the calls it makes, must not change.
#include "tests/app/pinned_builds.h"
#include "tests/support/files.h"
#include "tests/support/run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vq::app {
namespace {

using test::ReadBytes;

namespace fs = std::filesystem;

// The trace names the movie's path; the temporary folder's part of it varies from run to run.
std::vector<uint8_t> TraceWithoutFolder(const std::vector<uint8_t>& trace, const fs::path& folder) {
  std::string text(trace.begin(), trace.end());
  const std::string prefix = folder.string() + "/";
  for (size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at)) {
    text.erase(at, prefix.size());
  }
  return {text.begin(), text.end()};
}

TEST(PinnedMovies, MakeWritesThePinnedFramesAndCalls) {
  const test::TempFolder folder;
  for (const PinnedBuild& build : PinnedBuilds()) {
    SCOPED_TRACE(build.name);
    std::vector<std::string> args = MakeArgs(build);
    const fs::path trace = folder / (std::string(build.name) + ".trace");
    args.insert(args.end(), {"-o", (folder / build.name).string(), "--trace", trace.string()});
    ASSERT_EQ(test::RunMake(args).status, 0);
    EXPECT_EQ(ShownFramesDigest(ReadBytes(folder / (std::string(build.name) + ".swf"))),
              build.shownFrames);
    EXPECT_EQ(Sha256(TraceWithoutFolder(ReadBytes(trace), folder.path())), build.traceSha256);
  }
}

}  // namespace
}  // namespace vq::app
