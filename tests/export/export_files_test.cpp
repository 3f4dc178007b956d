// The vector formats as files: chosen by extension, written whole, the page beside its SVG,
// names shown as themselves, and nothing left behind by a cancelled export.
#include "export/export_format.h"
#include "export/svg/svg_document.h"
#include "model/movie_error.h"
#include "tests/export/square_movie.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;
using export_test::At;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

model::Movie TwoSquares() {
  model::Movie movie =
      export_test::SquareMovie(100, 50, 10, {{export_test::SquareOutline(10), {255, 0, 0}}});
  movie.characters = {{0}, {0}};
  movie.frames.resize(3);
  movie.frames[0].changes = {{1, At(10, 10)}, {2, At(30, 10)}};
  movie.frames[2].changes = {{2, At(40, 20)}};
  return movie;
}

class ExportFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("vq-export-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  void Export(const std::string& name, const exports::ExportProgress& progress = nullptr) {
    const exports::ExportFormat* format = exports::ExportFormatFor(name);
    ASSERT_NE(format, nullptr) << name;
    format->write(TwoSquares(), {}, (dir_ / name).string(), progress);
  }

  fs::path dir_;
};

TEST_F(ExportFiles, ExtensionsChooseTheFormat) {
  for (const char* name : {"a.html", "a.HTML", "a.svg", "a.json"}) {
    EXPECT_NE(exports::ExportFormatFor(name), nullptr) << name;
  }
  EXPECT_EQ(exports::ExportFormatFor("a.html.txt"), nullptr);
  EXPECT_EQ(exports::ExportFormatFor("html"), nullptr);
}

TEST_F(ExportFiles, PageCarriesTheSvgInlineAndLinksTheOneBesideIt) {
  Export("movie.html");
  const std::string page = Read(dir_ / "movie.html");
  const std::string svg = Read(dir_ / "movie.svg");
  ASSERT_TRUE(svg.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg "));
  const std::string document = svg.substr(svg.find("<svg"));
  EXPECT_NE(page.find("<body>\n" + document), std::string::npos) << "the same SVG, inline";
  EXPECT_NE(page.find("<meta charset=\"windows-1252\">"), std::string::npos);
  EXPECT_NE(page.find("<pre>&lt;img src=&quot;movie.svg&quot; width=&quot;100&quot; "
                      "height=&quot;50&quot; alt=&quot;movie&quot;&gt;</pre>"),
            std::string::npos)
      << page;
  EXPECT_EQ(page.find("<script"), std::string::npos);
}

TEST_F(ExportFiles, NamesAppearAsThemselvesNeverAsMarkup) {
  // "é" is in Windows-1252 (byte E9); "Ж" is not, so it becomes a character reference.
  Export("a<b&\"\xC3\xA9\xD0\x96.html");
  const std::string page = Read(dir_ / "a<b&\"\xC3\xA9\xD0\x96.html");
  ASSERT_TRUE(fs::exists(dir_ / "a<b&\"\xC3\xA9\xD0\x96.svg"));
  EXPECT_NE(page.find("<title>a&lt;b&amp;&quot;\xE9&#1046;</title>"), std::string::npos) << page;
  // The code to copy holds the escaped name, itself escaped so the browser shows it.
  EXPECT_NE(page.find("&lt;img src=&quot;a&amp;lt;b&amp;amp;&amp;quot;\xE9&amp;#1046;.svg&quot;"),
            std::string::npos)
      << page;
}

TEST_F(ExportFiles, CancelledExportLeavesTheFormerFilesAlone) {
  for (const char* name : {"movie.html", "movie.svg", "movie.json"}) {
    std::ofstream(dir_ / name) << "before";
    std::ofstream(dir_ / "movie.svg") << "before";
    int calls = 0;
    EXPECT_THROW(Export(name, [&calls](size_t, size_t) { return ++calls < 2; }),
                 exports::ExportCancelled)
        << name;
    EXPECT_EQ(Read(dir_ / name), "before") << name;
    EXPECT_EQ(Read(dir_ / "movie.svg"), "before") << name;
  }
}

TEST_F(ExportFiles, ProgressRunsToTheLastFrame) {
  for (const char* name : {"movie.html", "movie.svg", "movie.json"}) {
    size_t last = 0, total = 0;
    Export(name, [&](size_t done, size_t of) {
      EXPECT_GE(done, last);
      last = done;
      total = of;
      return true;
    });
    EXPECT_EQ(last, 3u) << name;
    EXPECT_EQ(total, 3u) << name;
  }
}

TEST_F(ExportFiles, EveryFormatRefusesAMovieThatDoesNotHoldTogether) {
  model::Movie broken = TwoSquares();
  broken.frames[2].changes.push_back({3, At(0, 0)});
  for (const exports::ExportFormat& format : exports::ExportFormats()) {
    const fs::path path = dir_ / ("movie" + std::string(format.extension));
    try {
      format.write(broken, {}, path.string(), nullptr);
      ADD_FAILURE() << format.extension << ": no error";
    } catch (const model::MovieError& error) {
      EXPECT_STREQ(error.what(), "frame 3 places character 3, but the movie has 2");
    }
    EXPECT_TRUE(fs::is_empty(dir_)) << format.extension;
  }
}

TEST_F(ExportFiles, FailedWriteSaysWhy) {
  const exports::ExportFormat* page = exports::ExportFormatFor("x.html");
  EXPECT_THROW(page->write(TwoSquares(), {}, (dir_ / "missing" / "x.html").string(), nullptr),
               std::runtime_error);
  EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

}  // namespace
