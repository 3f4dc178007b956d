// The movie as an animated SVG document and the page that plays it: what is defined once,
// what each character animates, and the options that change the document.
#include "export/svg/svg_document.h"
#include "tests/export/styled_square.h"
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

/// The part of `svg` from `start` to the next `end`, both included; empty when not found.
std::string Between(const std::string& svg, const std::string& start, const std::string& end) {
  const size_t from = svg.find(start);
  if (from == std::string::npos) return "";
  const size_t to = svg.find(end, from + start.size());
  return to == std::string::npos ? "" : svg.substr(from, to + end.size() - from);
}

TEST(SvgDocument, StyledGlyphIsDefinedOnceShadowThenOutlineThenFill) {
  const std::string svg = Svg(test::StyledSquares(test::FullStyle()));
  // The paths once, and each part of the style once, whatever the number of characters.
  EXPECT_EQ(Count(svg, "<path "), 1u);
  EXPECT_EQ(Count(svg, "<g id=\"g0\" transform=\"scale(.015625)\">"), 1u);
  EXPECT_EQ(Count(svg, "<filter "), 1u);
  EXPECT_EQ(Count(svg, "<linearGradient "), 1u);
  EXPECT_EQ(Count(svg, "<use href=\"#s0\""), 2u);
  EXPECT_EQ(Count(svg, "<use href=\"#g0\""), 3u) << "shadow, outline and fill, in the defs";

  // A 4 px blur is a deviation of 2 px, over the glyph and its outline (-2..12 px) widened by
  // three deviations.
  EXPECT_NE(svg.find("<filter id=\"f0\" filterUnits=\"userSpaceOnUse\" x=\"-8\" y=\"-8\" "
                     "width=\"26\" height=\"26\"><feGaussianBlur stdDeviation=\"2\"/></filter>"),
            std::string::npos);
  // The gradient spans the cell in the outline's units, in which the paths are drawn.
  EXPECT_NE(svg.find("<linearGradient id=\"l0\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" "
                     "y1=\"0\" x2=\"0\" y2=\"640\"><stop stop-color=\"#ffff00\"/><stop "
                     "offset=\"1\" stop-color=\"#0000ff\"/></linearGradient>"),
            std::string::npos);

  const std::string glyph = Between(svg, "<g id=\"s0\"", "</g>");
  ASSERT_FALSE(glyph.empty());
  // A centred stroke of twice the width: the width shows outside the fill drawn over it.
  EXPECT_TRUE(glyph.starts_with(
      "<g id=\"s0\" stroke-width=\"256\" stroke-linejoin=\"round\" stroke-linecap=\"round\">"));
  const size_t shadow = glyph.find(
      "fill=\"currentColor\" stroke=\"currentColor\" "
      "transform=\"translate(3 4)\" opacity=\".502\" "
      "filter=\"url(#f0)\"/>");
  const size_t outline = glyph.find("<use href=\"#g0\" fill=\"none\"/>");
  const size_t fill = glyph.find("<use href=\"#g0\" stroke=\"none\"/>");
  ASSERT_NE(shadow, std::string::npos) << glyph;
  ASSERT_NE(outline, std::string::npos) << glyph;
  ASSERT_NE(fill, std::string::npos) << glyph;
  EXPECT_LT(shadow, outline);
  EXPECT_LT(outline, fill);

  // Each character hands its colours down: the gradient by reference, the outline as its
  // stroke, the shadow as its colour.
  EXPECT_NE(svg.find("<use href=\"#s0\" fill=\"url(#l0)\" stroke=\"#00ff00\" color=\"#000000\" "
                     "transform=\"translate(10 10)\"/>"),
            std::string::npos);
}

struct StyleCase {
  const char* name;
  model::GlyphStyle style;
  std::vector<std::string> present, absent;
};

TEST(SvgDocument, EachPartOfAStyleAloneAndNone) {
  model::GlyphStyle outline, sharpShadow, gradient, translucent;
  outline.outline = model::Stroke{{0, 0, 0, 255}, 64};
  sharpShadow.shadow = model::Shadow{{10, 20, 30, 255}, -64, 32, 0};
  gradient.gradient = model::Gradient{{255, 255, 255, 64}, {0, 0, 0, 255}, -100, 700};
  translucent.outline = model::Stroke{{0, 0, 0, 51}, 64};
  const std::vector<StyleCase> cases = {
      {"plain: the glyph as it always was",
       {},
       {"<g id=\"s0\" transform=\"scale(.015625)\"><path fill-rule=\"evenodd\"",
        "<use href=\"#s0\" fill=\"#ff0000\" transform=\"translate(10 10)\"/>"},
       {"<g id=\"g0\"", "stroke", " color=", "<filter", "<linearGradient"}},
      {"outline",
       outline,
       {"stroke-width=\"128\"", "<use href=\"#g0\" fill=\"none\"/>",
        "<use href=\"#g0\" stroke=\"none\"/>", "fill=\"#ff0000\" stroke=\"#000000\""},
       {"currentColor", "<filter", "<linearGradient", " color="}},
      {"a sharp shadow: no blur, no stroke",
       sharpShadow,
       {"<use href=\"#g0\" fill=\"currentColor\" transform=\"translate(-1 .5)\"/>",
        "color=\"#0a141e\""},
       {"<filter", "stroke", "<linearGradient"}},
      {"gradient, translucent at the top",
       gradient,
       {"y1=\"-100\" x2=\"0\" y2=\"700\"><stop stop-color=\"#ffffff\" stop-opacity=\".251\"/>",
        "fill=\"url(#l0)\"", "<use href=\"#g0\"/>"},
       {"stroke", "currentColor", "fill-opacity"}},
      {"translucent outline",
       translucent,
       {"<use href=\"#g0\" fill=\"none\" stroke-opacity=\".2\"/>"},
       {}},
  };
  for (const StyleCase& c : cases) {
    const std::string svg = Svg(test::StyledSquares(c.style));
    for (const std::string& part : c.present) {
      EXPECT_NE(svg.find(part), std::string::npos) << c.name << ": " << part;
    }
    for (const std::string& part : c.absent) {
      EXPECT_EQ(svg.find(part), std::string::npos) << c.name << ": " << part;
    }
  }
}

TEST(SvgDocument, ColourTermsReachEveryPartOfAStyle) {
  // Character 2 turns redder and then fades: its outline, shadow and gradient change with its
  // fill, the gradient as a second one in the transformed colours.
  const model::Movie movie = test::ReddeningThenFadingSquare();
  const std::string svg = Svg(movie);

  EXPECT_EQ(Count(svg, "<linearGradient "), 2u);
  EXPECT_NE(svg.find("<linearGradient id=\"l0-1\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" "
                     "y1=\"0\" x2=\"0\" y2=\"640\"><stop stop-color=\"#ffff00\"/><stop "
                     "offset=\"1\" stop-color=\"#6400ff\"/></linearGradient>"),
            std::string::npos);
  const std::string second =
      Between(svg, "<use href=\"#s0\" transform=\"translate(40 10)\">", "</use>");
  ASSERT_FALSE(second.empty()) << svg;
  // Each attribute changes at its own keys: the colours at frame 1, the fade (to 255 * 64 / 256
  // of full opacity) at frame 2.
  for (const char* animation : {
           "<animate attributeName=\"fill\" values=\"url(#l0);url(#l0-1)\" keyTimes=\"0;.333333\"",
           "<animate attributeName=\"stroke\" values=\"#00ff00;#64ff00\" keyTimes=\"0;.333333\"",
           "<animate attributeName=\"color\" values=\"#000000;#640000\" keyTimes=\"0;.333333\"",
           "<animate attributeName=\"opacity\" values=\"1;.2471\" keyTimes=\"0;.666667\"",
       }) {
    EXPECT_NE(second.find(animation), std::string::npos) << animation << "\n" << second;
  }
  EXPECT_EQ(second.find("fill-opacity"), std::string::npos)
      << "a styled glyph fades as a whole, its shadow never showing through its fill";
}

}  // namespace
}  // namespace vq::exports
