// The vector formats as files: chosen by extension, written whole, the page beside its SVG,
// names shown as themselves, and nothing left behind by a cancelled export.
#include "export/export_format.h"
#include "export/svg/svg_document.h"
#include "model/movie_error.h"
#include "tests/support/expect_throw.h"
#include "tests/support/files.h"
#include "tests/support/square_movie.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace vq::exports {
namespace {

namespace fs = std::filesystem;
using test::Place;

// TwoSquares gives two characters, both using shape 0. Frame 1 places them at (10,10) and (30,10),
// frame 2 changes nothing, and frame 3 moves character 2 to (40,20). Its text holds an ampersand
// and a two-byte UTF-8 letter, so escaping and encoding both show up in what is written.
model::Movie TwoSquares() {
  model::Movie movie = test::SquareMovie(100, 50, 10, {{test::SquareOutline(10), {255, 0, 0}}});
  movie.characters = {{0}, {0}};
  movie.frames.resize(3);
  movie.frames[0].changes = {{1, Place(10, 10)}, {2, Place(30, 10)}};
  movie.frames[2].changes = {{2, Place(40, 20)}};
  movie.text = "Two & \xD0\x96";
  return movie;
}

class ExportFiles : public ::testing::Test {
 protected:
  // The format is chosen from the file name, and the file is written into the test's own folder. A
  // failing ASSERT here returns only from this helper, not from the calling test. A null progress
  // means no callback is given.
  void Export(const std::string& name, const exports::ExportProgress& progress = nullptr) {
    const exports::ExportFormat* format = exports::ExportFormatFor(name);
    ASSERT_NE(format, nullptr) << name;
    format->write(TwoSquares(), {}, (dir_ / name).string(), progress);
  }

  // Only the folder's own entries are listed, without going into subfolders. A set makes the
  // comparison ignore the order in which they are listed.
  std::set<std::string> FolderNames() const {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir_.path())) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  test::TempFolder dir_;
};

// The lookup ignores case and looks only at the last extension. "a.html.txt" ends in .txt, so it
// finds no format, and "html" has no dot at all.
TEST_F(ExportFiles, ExtensionsChooseTheFormat) {
  for (const char* name : {"a.html", "a.HTML", "a.svg", "a.json", "a.tgs", "a.LOTTIE"}) {
    EXPECT_NE(exports::ExportFormatFor(name), nullptr) << name;
  }
  EXPECT_EQ(exports::ExportFormatFor("a.html.txt"), nullptr);
  EXPECT_EQ(exports::ExportFormatFor("html"), nullptr);
}

TEST_F(ExportFiles, PageCarriesTheSvgInlineAndLinksTheFilesBesideIt) {
  // One HTML export writes three files side by side: the page, the animated SVG and its still.
  Export("movie.html");
  EXPECT_EQ(FolderNames(), (std::set<std::string>{"movie.html", "movie.svg", "movie-still.svg"}));
  const std::string page = test::ReadFile(dir_ / "movie.html");
  const std::string svg = test::ReadFile(dir_ / "movie.svg");
  ASSERT_TRUE(svg.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg "));
  // The XML declaration is cut off, because the page embeds only what follows it, from <svg
  // onward, straight after its body tag.
  const std::string document = svg.substr(svg.find("<svg"));
  EXPECT_NE(page.find("<body>\n" + document), std::string::npos) << "the same SVG, inline";
  EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
  // The code to copy: the still for those who ask for less motion, else the movie, whose
  // alternative text is the movie's own text.
  EXPECT_NE(page.find("<pre>&lt;picture&gt;\n"
                      "  &lt;source media=&quot;(prefers-reduced-motion: reduce)&quot; "
                      "srcset=&quot;movie-still.svg&quot;&gt;\n"
                      "  &lt;img src=&quot;movie.svg&quot; width=&quot;100&quot; "
                      "height=&quot;50&quot; alt=&quot;Two &amp;amp; \xD0\x96&quot;&gt;\n"
                      "&lt;/picture&gt;\n</pre>"),
            std::string::npos)
      << page;
  // The page works without any script.
  EXPECT_EQ(page.find("<script"), std::string::npos);
}

TEST_F(ExportFiles, TheStillIsWrittenBesideThePage) {
  // The still is a complete XML document with no animate elements, and it is titled with the
  // escaped movie text.
  Export("movie.html");
  const std::string still = test::ReadFile(dir_ / "movie-still.svg");
  ASSERT_TRUE(still.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg "));
  EXPECT_TRUE(still.ends_with("</svg>\n"));
  EXPECT_EQ(still.find("<animate"), std::string::npos) << still;
  EXPECT_NE(still.find("<title>Two &amp; \xD0\x96</title>"), std::string::npos) << still;
  // Character 2 stands where frame 3 left it; character 1 where it always was.
  EXPECT_NE(still.find("<use href=\"#s0\" fill=\"#ff0000\" transform=\"translate(10 10)\"/>"),
            std::string::npos)
      << still;
  EXPECT_NE(still.find("<use href=\"#s0\" fill=\"#ff0000\" transform=\"translate(40 20)\"/>"),
            std::string::npos)
      << still;
}

// The name holds markup characters, a quote, non-ASCII letters, a comma and a blank. The files on
// disk must carry it unchanged.
TEST_F(ExportFiles, NamesAppearAsThemselvesNeverAsMarkup) {
  // The page is UTF-8: "é" and "Ж" stay themselves; only the markup characters are escaped.
  Export("a<b&\"\xC3\xA9\xD0\x96, c.html");
  const std::string page = test::ReadFile(dir_ / "a<b&\"\xC3\xA9\xD0\x96, c.html");
  ASSERT_TRUE(fs::exists(dir_ / "a<b&\"\xC3\xA9\xD0\x96, c.svg"));
  ASSERT_TRUE(fs::exists(dir_ / "a<b&\"\xC3\xA9\xD0\x96, c-still.svg"));
  EXPECT_NE(page.find("<title>a&lt;b&amp;&quot;\xC3\xA9\xD0\x96, c</title>"), std::string::npos)
      << page;
  // The code to copy holds the escaped names, themselves escaped so the browser shows them; in
  // a list of sources a blank or a comma would cut the name.
  EXPECT_NE(page.find("srcset=&quot;a&amp;lt;b&amp;amp;&amp;quot;\xC3\xA9\xD0\x96%2C%20c-still.svg"
                      "&quot;"),
            std::string::npos)
      << page;
  // Unlike srcset, src holds one URL, so the comma and the blank are left as they are.
  EXPECT_NE(
      page.find("&lt;img src=&quot;a&amp;lt;b&amp;amp;&amp;quot;\xC3\xA9\xD0\x96, c.svg&quot;"),
      std::string::npos)
      << page;
}

TEST_F(ExportFiles, ListsEveryFileAnExportWrites) {
  // For a page, the still, the SVG and the page come in that order, each beside the given path.
  // Any other known extension gives only the path itself, keeping its case. An unknown extension
  // gives none.
  EXPECT_EQ(exports::ExportedFiles("/m/clip.html"),
            (std::vector<std::string>{"/m/clip-still.svg", "/m/clip.svg", "/m/clip.html"}));
  EXPECT_EQ(exports::ExportedFiles("clip.GIF"), std::vector<std::string>{"clip.GIF"});
  EXPECT_EQ(exports::ExportedFiles("clip.svg"), std::vector<std::string>{"clip.svg"});
  EXPECT_TRUE(exports::ExportedFiles("clip.txt").empty());
}

TEST_F(ExportFiles, CancelledExportLeavesTheFormerFilesAlone) {
  // For each vector format, the target and movie.svg start as "before". The callback returns true
  // once and false on its second call, so every export is cancelled partway.
  for (const char* name : {"movie.html", "movie.svg", "movie.json", "movie.tgs", "movie.lottie"}) {
    std::ofstream(dir_ / name) << "before";
    // movie.svg is rewritten each time because the page export would also replace it.
    std::ofstream(dir_ / "movie.svg") << "before";
    int calls = 0;
    EXPECT_THROW(Export(name, [&calls](size_t, size_t) { return ++calls < 2; }),
                 exports::ExportCancelled)
        << name;
    EXPECT_EQ(test::ReadFile(dir_ / name), "before") << name;
    EXPECT_EQ(test::ReadFile(dir_ / "movie.svg"), "before") << name;
    // A cancelled page export must not leave a still behind either.
    EXPECT_FALSE(fs::exists(dir_ / "movie-still.svg")) << name;
  }
}

TEST_F(ExportFiles, ProgressRunsToTheLastFrame) {
  for (const char* name : {"movie.html", "movie.svg", "movie.json", "movie.tgs", "movie.lottie"}) {
    size_t last = 0, total = 0;
    // done may never go backwards, and it must end at the movie's 3 frames out of 3.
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
  // Index 2 is frame 3, shown one-based in the message. It now places character 3, while the movie
  // holds only 2 characters.
  broken.frames[2].changes.push_back({3, Place(0, 0)});
  for (const exports::ExportFormat& format : exports::ExportFormats()) {
    const fs::path path = dir_ / ("movie" + std::string(format.extension));
    EXPECT_THROW_MSG(format.write(broken, {}, path.string(), nullptr), model::MovieError,
                     "frame 3 places character 3, but the movie has 2")
        << format.extension;
    // Checked after each format, so no format leaves a file behind when it refuses the movie.
    EXPECT_TRUE(fs::is_empty(dir_.path())) << format.extension;
  }
}

TEST_F(ExportFiles, FailedWriteSaysWhy) {
  const exports::ExportFormat* page = exports::ExportFormatFor("x.html");
  // The parent folder does not exist. The write throws and does not create that folder.
  EXPECT_THROW(page->write(TwoSquares(), {}, (dir_ / "missing" / "x.html").string(), nullptr),
               std::runtime_error);
  EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

}  // namespace
}  // namespace vq::exports
