// The movie bytes of the pinned builds: what make writes must not change.
#include "tests/app/pinned_builds.h"
#include "tests/support/files.h"
#include "tests/support/run.h"

#include <glib.h>  // g_compute_checksum_for_data
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::string Sha256(const std::string& bytes) {
  const std::unique_ptr<gchar, decltype(&g_free)> digest(
      g_compute_checksum_for_data(G_CHECKSUM_SHA256, reinterpret_cast<const guchar*>(bytes.data()),
                                  bytes.size()),
      &g_free);
  return digest.get();
}

TEST(PinnedMovies, MakeWritesThePinnedBytes) {
  const vqtest::TempFolder folder;
  for (const PinnedBuild& build : PinnedBuilds()) {
    SCOPED_TRACE(build.name);
    std::vector<std::string> args = MakeArgs(build);
    args.insert(args.end(), {"-o", (folder / build.name).string()});
    ASSERT_EQ(vqtest::RunMake(args).status, 0);
    EXPECT_EQ(Sha256(vqtest::ReadFile(folder / (std::string(build.name) + ".swf"))), build.sha256);
  }
}

}  // namespace
