/*
 * Checks the four path splitters against one table, where each row gives a path and what every
 * splitter must return for it.
 */
#include "io/path_parts.h"

#include <gtest/gtest.h>

#include <string>

namespace vq::io {
namespace {

struct PathCase {
  std::string path;
  std::string folder;
  std::string fileName;
  std::string withoutExtension;
  std::string folderToOpen;
};

TEST(PathPartsTest, CutsAtTheLastSlashAndTheLastDotAfterIt) {
  const PathCase cases[] = {
      {"/movies/hello.swf", "/movies/", "hello.swf", "/movies/hello", "/movies"},
      {"hello.swf", "", "hello.swf", "hello", "."},
      {"/hello.swf", "/", "hello.swf", "/hello", "/"},
      {"/movies.v2/hello", "/movies.v2/", "hello", "/movies.v2/hello", "/movies.v2"},
      {"/m/hello.world.swf", "/m/", "hello.world.swf", "/m/hello.world", "/m"},
      {"/m/.swf", "/m/", ".swf", "/m/", "/m"},
      {"a/b/", "a/b/", "", "a/b/", "a/b"},
      {"", "", "", "", "."},
  };
  // Worked rows: in "/movies.v2/hello" the dot lies before the last slash, so nothing is cut. In
  // "/m/.swf" the whole ".swf" goes. A path with no slash opens "." and "/hello.swf" opens "/".
  for (const PathCase& c : cases) {
    EXPECT_EQ(io::FolderPart(c.path), c.folder) << c.path;
    EXPECT_EQ(io::FileNamePart(c.path), c.fileName) << c.path;
    EXPECT_EQ(io::WithoutExtension(c.path), c.withoutExtension) << c.path;
    EXPECT_EQ(io::FolderToOpen(c.path), c.folderToOpen) << c.path;
  }
}

}  // namespace
}  // namespace vq::io
