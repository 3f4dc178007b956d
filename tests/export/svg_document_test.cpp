// The movie as an animated SVG document and the page that plays it: what is defined once,
// what each character animates, and the options that change the document.
#include "export/svg/svg_document.h"
#include "tests/support/square_movie.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace vq::exports {
namespace {

using test::Alpha;
using test::Place;
using test::SquareMovie;
using test::SquareOutline;

size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

std::string Svg(const model::Movie& movie, exports::ExportOptions options = {}) {
  return exports::svg::SvgDocument(movie, options, nullptr);
}

/// Characters 1 and 2 show square 0 and stand still; character 3 shows square 1, appears in
/// frame 2 and then moves, grows and fades; character 4 is a space. 4 frames at 10 per second.
model::Movie FourCharacters() {
  model::Movie movie =
      SquareMovie(100, 50, 10, {{SquareOutline(10), {255, 0, 0, 255}}, {SquareOutline(8), {}}});
  movie.characters = {{0}, {0}, {1}, {std::nullopt}};
  movie.frames.resize(4);
  movie.frames[0].changes = {{1, Place(10, 10)}, {2, Place(30, 10)}, {4, Place(0, 0)}};
  movie.frames[2].changes = {{3, Place(50, 20)}};
  // Two changes in one frame: the later one counts.
  movie.frames[3].changes = {{3, Place(1, 1)}, {3, Place(60, 25.5, 1.5, Alpha(128))}};
  return movie;
}

TEST(SvgDocument, DefinesEachShapeOnceAndAnimatesOnlyWhatChanges) {
  const std::string svg = Svg(FourCharacters());
  EXPECT_TRUE(
      svg.starts_with("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" "
                      "height=\"50\" viewBox=\"0 0 100 50\">\n"));
  EXPECT_EQ(Count(svg, "<g id=\"s"), 2u);
  EXPECT_EQ(Count(svg, "<use "), 3u) << "the space is not drawn";
  EXPECT_EQ(Count(svg, "<use href=\"#s0\""), 2u);
  // Still characters carry their placement as attributes, with no animation at all.
  EXPECT_NE(svg.find("<use href=\"#s0\" fill=\"#ff0000\" transform=\"translate(10 10)\"/>"),
            std::string::npos);
  EXPECT_NE(svg.find("transform=\"translate(30 10)\"/>"), std::string::npos);
  // Character 3: hidden until frame 2 (0.2 s of 0.4 s), then its two placements.
  const char* timing = " dur=\"0.4s\" calcMode=\"discrete\" repeatCount=\"indefinite\"/>";
  EXPECT_NE(svg.find(std::string("<animate attributeName=\"visibility\" values=\"hidden;visible\" "
                                 "keyTimes=\"0;.5\"") +
                     timing),
            std::string::npos);
  EXPECT_NE(svg.find(std::string("<animateTransform attributeName=\"transform\" "
                                 "type=\"translate\" values=\"50 20;60 25.5\" keyTimes=\"0;.75\"") +
                     timing),
            std::string::npos);
  EXPECT_NE(svg.find(std::string("<animateTransform attributeName=\"transform\" type=\"scale\" "
                                 "additive=\"sum\" values=\"1;1.5\" keyTimes=\"0;.75\"") +
                     timing),
            std::string::npos);
  EXPECT_NE(svg.find("<animate attributeName=\"fill-opacity\" values=\"1;.498\""),
            std::string::npos);
  EXPECT_EQ(svg.find("attributeName=\"fill\""), std::string::npos) << "its colour never changes";
  EXPECT_TRUE(svg.ends_with("</svg>\n"));
}

TEST(SvgDocument, NamesThePictureByTheMoviesText) {
  const struct {
    std::string text;
    std::string label;  // as the document writes it; empty: no name at all
  } cases[] = {
      {"Hello", "Hello"},
      {"\xD0\x96 <b>&\"'", "\xD0\x96 &lt;b&gt;&amp;&quot;'"},
      // Characters XML cannot hold would void the whole document.
      {"a\x01"
       "b\xEF\xBF\xBF"
       "c\xE9",
       "a\xEF\xBF\xBD"
       "b\xEF\xBF\xBD"
       "c\xEF\xBF\xBD"},
      {"a\tb", "a&#9;b"},
      {"", ""},
  };
  for (const auto& c : cases) {
    model::Movie movie = FourCharacters();
    movie.text = c.text;
    const std::string svg = Svg(movie);
    const std::string opening =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"50\" "
        "viewBox=\"0 0 100 50\"";
    const std::string named = c.label.empty() ? ">\n<defs>"
                                              : " role=\"img\" aria-label=\"" + c.label +
                                                    "\">\n<title>" + c.label + "</title>\n<defs>";
    EXPECT_TRUE(svg.starts_with(opening + named)) << svg.substr(0, 200);
  }
}

TEST(SvgDocument, TheStillStandsWhereTheTextReadsMostFully) {
  // The finished text: most effects end on it, "Explode" starts from it and fades away.
  model::Movie fadesAway = FourCharacters();
  // At rest in frame 0, one step out in frame 1, as opaque; fading after that.
  fadesAway.frames[1].changes = {{1, Place(12, 12)}, {2, Place(32, 12)}};
  fadesAway.frames[2].changes.clear();
  fadesAway.frames[3].changes = {{1, Place(5, 5, 1, Alpha(128))}, {2, Place(35, 5, 1, Alpha(0))}};
  model::Movie endsOpaque = FourCharacters();
  endsOpaque.frames[3].changes = {{3, Place(60, 25.5, 1.5)}};
  const struct {
    const char* name;
    model::Movie movie;
    std::vector<std::string> shown;  // every character drawn, and nothing faded
  } cases[] = {
      {"the most opaque frame, before its last one fades",
       FourCharacters(),
       {"translate(10 10)", "translate(30 10)",
        "<use href=\"#s1\" fill=\"#000000\" "
        "transform=\"translate(50 20)\"/>"}},
      {"of equals the last",
       endsOpaque,
       {"translate(10 10)", "translate(30 10)", "translate(60 25.5) scale(1.5)"}},
      {"the first frame of a text that fades away",
       fadesAway,
       {"<use href=\"#s0\" fill=\"#ff0000\" transform=\"translate(10 10)\"/>",
        "<use href=\"#s0\" fill=\"#ff0000\" transform=\"translate(30 10)\"/>"}},
  };
  for (const auto& c : cases) {
    model::Movie movie = c.movie;
    movie.text = "Hi";
    const std::string still = exports::svg::SvgStill(movie, {});
    EXPECT_EQ(still.find("<animate"), std::string::npos) << c.name;
    EXPECT_EQ(still.find("fill-opacity"), std::string::npos) << c.name << "\n" << still;
    EXPECT_EQ(Count(still, "<use "), c.shown.size()) << c.name << "\n" << still;
    EXPECT_NE(still.find("<title>Hi</title>"), std::string::npos) << c.name;
    for (const std::string& part : c.shown) {
      EXPECT_NE(still.find(part), std::string::npos) << c.name << ": " << part << "\n" << still;
    }
  }
}

TEST(SvgDocument, ShapesKeepTheirUnitsAndFillRules) {
  model::Movie movie = SquareMovie(20, 20, 1, {{SquareOutline(9, true), {}}});
  movie.shapes[0].outline.bars.push_back({-64, 640, 704, 704});
  movie.characters = {{0}};
  movie.frames = {{{{1, Place(0, 0)}}}};
  const std::string svg = Svg(movie);
  EXPECT_NE(svg.find("<g id=\"s0\" transform=\"scale(.015625)\"><path fill-rule=\"evenodd\" "
                     "d=\"M0 0L576 0L576 576L0 576L0 0ZM192 192L384 192L384 384L192 384L192 "
                     "192Z\"/><path d=\"M-64 640H704V704H-64Z\"/></g>"),
            std::string::npos)
      << svg;
}

TEST(SvgDocument, ColourTransformsGiveTheColourShown) {
  model::Movie movie = SquareMovie(20, 20, 1, {{SquareOutline(4), {200, 100, 50, 255}}});
  movie.characters = {{0}};
  model::ColorTransform darker, over;
  darker.mult = std::array<model::Fixed8, 4>{128, 255, 0, 256};
  over.add = std::array<int16_t, 4>{100, -120, 0, -55};  // red clamps at 255, green at 0
  movie.frames = {
      {{{1, Place(0, 0)}}}, {{{1, Place(0, 0, 1, darker)}}}, {{{1, Place(0, 0, 1, over)}}}};
  const std::string svg = Svg(movie);
  EXPECT_NE(svg.find("<animate attributeName=\"fill\" values=\"#c86432;#646300;#ff0032\" "
                     "keyTimes=\"0;.333333;.666667\""),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find("<animate attributeName=\"fill-opacity\" values=\"1;.7843\" "
                     "keyTimes=\"0;.666667\""),
            std::string::npos)
      << svg;
}

TEST(SvgDocument, RotationAndSkewBecomeTransformSteps) {
  model::Movie movie = SquareMovie(20, 20, 1, {{SquareOutline(4), {}}});
  movie.characters = {{0}};
  model::Placement turned = Place(5, 6);
  turned.matrix.scaleX = turned.matrix.scaleY = 0;  // a quarter turn clockwise, doubled
  turned.matrix.rotateSkew0 = 2 << 16;
  turned.matrix.rotateSkew1 = -(2 << 16);
  model::Placement skewed = Place(5, 6);
  skewed.matrix.rotateSkew1 = 1 << 16;  // x' = x + y: 45 degrees
  movie.frames = {{{{1, turned}}}, {{{1, skewed}}}};
  const std::string svg = Svg(movie);
  EXPECT_NE(svg.find("type=\"rotate\" additive=\"sum\" values=\"90;0\""), std::string::npos);
  EXPECT_NE(svg.find("type=\"skewX\" additive=\"sum\" values=\"0;45\""), std::string::npos);
  EXPECT_NE(svg.find("type=\"scale\" additive=\"sum\" values=\"2;1\""), std::string::npos);
}

struct OptionCase {
  const char* name;
  exports::ExportOptions options;
  bool noBackground;  // the movie gives none
  std::vector<std::string> present, absent;
};

TEST(SvgDocument, OptionsChangeBackgroundSizeLoopAndHold) {
  const std::vector<OptionCase> cases = {
      {"defaults", {}, false, {"<rect width=\"100\" height=\"50\" fill=\"#0000ff\"/>"}, {}},
      {"no background of its own: white", {}, true, {"fill=\"#ffffff\"/>"}, {}},
      {"transparent", {.transparent = true}, false, {}, {"<rect"}},
      {"scaled",
       {.scale = 2.5},
       false,
       {"width=\"250\" height=\"125\" viewBox=\"0 0 100 50\""},
       {}},
      {"no loop",
       {.loop = false},
       false,
       {"calcMode=\"discrete\" fill=\"freeze\"/>"},
       {"repeatCount"}},
      // 4 frames at 10 per second then 0.6 s held: frame 2 starts at a fifth of the second.
      {"hold", {.holdSeconds = 0.6}, false, {"dur=\"1s\"", "keyTimes=\"0;.2\""}, {"dur=\"0.4s\""}},
  };
  for (const OptionCase& c : cases) {
    model::Movie movie = FourCharacters();
    if (c.noBackground) movie.background.reset();
    const std::string svg = Svg(movie, c.options);
    for (const std::string& part : c.present) {
      EXPECT_NE(svg.find(part), std::string::npos) << c.name << ": " << part;
    }
    for (const std::string& part : c.absent) {
      EXPECT_EQ(svg.find(part), std::string::npos) << c.name << ": " << part;
    }
  }
}

TEST(SvgDocument, RefusesWhatItCannotTime) {
  model::Movie stopped = FourCharacters();
  stopped.frameRate8_8 = 0;
  EXPECT_THROW(Svg(stopped), std::runtime_error);
  EXPECT_THROW(Svg(FourCharacters(), {.scale = 0}), std::runtime_error);
  EXPECT_THROW(Svg(FourCharacters(), {.holdSeconds = -1}), std::runtime_error);
}

TEST(SvgDocument, EmptyMovieIsAStageOfItsBackground) {
  model::Movie movie = SquareMovie(30, 20, 12, {});
  movie.frames.resize(1);
  EXPECT_EQ(Svg(movie),
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"30\" height=\"20\" viewBox=\"0 0 "
            "30 20\">\n<defs>\n</defs>\n<rect width=\"30\" height=\"20\" "
            "fill=\"#0000ff\"/>\n</svg>\n");
}

}  // namespace
}  // namespace vq::exports
