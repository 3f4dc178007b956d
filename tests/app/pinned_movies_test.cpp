// The movie bytes and call traces of the pinned builds: what make writes must not change.
#include "app/make_command.h"

#include "tests/app/pinned_builds.h"

#include <gtest/gtest.h>

#include <unistd.h>  // getpid
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

int RunMake(std::vector<std::string> args) {
  args.insert(args.begin(), "make");
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  return RunMakeCommand(static_cast<int>(argv.size()), argv.data());
}

// The trace names the movie's path; the temporary folder's part of it varies from run to run.
std::vector<uint8_t> TraceWithoutFolder(const std::vector<uint8_t>& trace, const fs::path& folder) {
  std::string text(trace.begin(), trace.end());
  const std::string prefix = folder.string() + "/";
  for (size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at)) {
    text.erase(at, prefix.size());
  }
  return {text.begin(), text.end()};
}

TEST(PinnedMovies, MakeWritesThePinnedBytes) {
  const fs::path folder = fs::temp_directory_path() / ("vq-pinned-" + std::to_string(getpid()));
  fs::create_directories(folder);
  for (const PinnedBuild& build : PinnedBuilds()) {
    SCOPED_TRACE(build.name);
    std::vector<std::string> args = MakeArgs(build);
    const fs::path trace = folder / (std::string(build.name) + ".trace");
    args.insert(args.end(), {"-o", (folder / build.name).string(), "--trace", trace.string()});
    ::testing::internal::CaptureStdout();
    ASSERT_EQ(RunMake(args), 0);
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(Sha256(ReadBytes(folder / (std::string(build.name) + ".swf"))), build.sha256);
    EXPECT_EQ(Sha256(TraceWithoutFolder(ReadBytes(trace), folder)), build.traceSha256);
  }
  fs::remove_all(folder);
}

}  // namespace
