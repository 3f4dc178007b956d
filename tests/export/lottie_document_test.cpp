// The movie as Lottie JSON, read back with RapidJSON's own reader: timing, layers in drawing
// order, shared glyph assets, hold keyframes, and names that are not UTF-8.
#include "export/lottie/lottie_document.h"
#include "tests/export/styled_square.h"
#include "tests/support/square_movie.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace vq::exports {
namespace {

using test::Alpha;
using test::Place;

/// Characters 1 and 2 show the red square, character 3 the same square turned green by its
/// colour transform; character 3 appears in frame 1 and moves, grows and fades in frame 2.
model::Movie ThreeSquares() {
  // The stage is 120 by 40 at 8 frames a second, as StageRateAndLength reads back, with one 10 px
  // square shape in red.
  model::Movie movie = test::SquareMovie(120, 40, 8, {{test::SquareOutline(10), {255, 0, 0}}});
  // Three characters that all draw shape 0.
  movie.characters = {{0}, {0}, {0}};
  model::ColorTransform green;
  // Multipliers are 8.8 fixed point, so 256 keeps a channel and 0 drops it: the red square's (255,
  // 0, 0) becomes 0 red and 0 + 255 green, the [0,1,0,1] colour the green asset holds.
  green.mult = std::array<model::Fixed8, 4>{0, 256, 256, 256};
  green.add = std::array<int16_t, 4>{0, 255, 0, 0};
  movie.frames.resize(3);
  movie.frames[0].changes = {{1, Place(10, 10)}, {2, Place(30, 10)}};
  movie.frames[1].changes = {{3, Place(50, 10, 1, green)}};
  model::ColorTransform greenFading = green;
  // Alpha becomes 255 × 64 / 256 = 63.75; the layer opacity the tests expect, 24.7058, is 63 /
  // 255.
  greenFading.mult->at(3) = 64;
  // The third argument scales the square by 2, which the export shows as a 200 scale; the
  // half-pixel y checks that fractional positions are kept.
  movie.frames[2].changes = {{3, Place(60, 12.5, 2, greenFading)}};
  return movie;
}

// EXPECT_FALSE does not stop the test, so a document that fails to parse is still returned, and
// the later lookups fail on it.
rapidjson::Document Lottie(const model::Movie& movie, exports::ExportOptions options = {},
                           const std::string& name = "movie") {
  rapidjson::Document document;
  document.Parse(exports::lottie::LottieDocument(movie, options, name, nullptr).c_str());
  EXPECT_FALSE(document.HasParseError());
  return document;
}

// The plain Writer emits no whitespace, so the expected strings below are compact JSON with
// doubles written as RapidJSON writes them, such as 10.0.
std::string Json(const rapidjson::Value& value) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  value.Accept(writer);
  return buffer.GetString();
}

TEST(LottieDocument, StageRateAndLength) {
  // Half a second held at 8 frames a second adds 4 frames after the 3 real ones.
  const rapidjson::Document lottie = Lottie(ThreeSquares(), {.holdSeconds = 0.5});
  EXPECT_EQ(lottie["w"].GetInt(), 120);
  EXPECT_EQ(lottie["h"].GetInt(), 40);
  EXPECT_EQ(lottie["fr"].GetDouble(), 8);
  EXPECT_EQ(lottie["ip"].GetDouble(), 0);
  EXPECT_EQ(lottie["op"].GetDouble(), 3 + 4) << "3 frames, then half a second held";
  EXPECT_STREQ(lottie["nm"].GetString(), "movie");
}

// Characters come top first, in layers whose ind runs 3, 2, 1, with the solid background (ty 1)
// last. A transparent export leaves that background out.
TEST(LottieDocument, LayersDrawDeeperCharactersOnTopOverTheBackground) {
  const rapidjson::Document lottie = Lottie(ThreeSquares());
  const auto& layers = lottie["layers"];
  ASSERT_EQ(layers.Size(), 4u);
  EXPECT_EQ(layers[0]["ind"].GetInt(), 3);
  EXPECT_EQ(layers[1]["ind"].GetInt(), 2);
  EXPECT_EQ(layers[2]["ind"].GetInt(), 1);
  EXPECT_EQ(layers[3]["ty"].GetInt(), 1);
  EXPECT_STREQ(layers[3]["sc"].GetString(), "#0000ff");
  EXPECT_EQ(Lottie(ThreeSquares(), {.transparent = true})["layers"].Size(), 3u);
}

// Characters 1 and 2 share the red square's asset. Character 3, with its green transform, gets the
// second asset.
TEST(LottieDocument, OneAssetPerGlyphAndColour) {
  const rapidjson::Document lottie = Lottie(ThreeSquares());
  const auto& assets = lottie["assets"];
  ASSERT_EQ(assets.Size(), 2u);
  EXPECT_STREQ(lottie["layers"][1]["refId"].GetString(), lottie["layers"][2]["refId"].GetString());
  EXPECT_STRNE(lottie["layers"][0]["refId"].GetString(), lottie["layers"][1]["refId"].GetString());
  const std::string red = Json(assets[0]), green = Json(assets[1]);
  EXPECT_NE(red.find("\"c\":{\"a\":0,\"k\":[1.0,0.0,0.0,1.0]}"), std::string::npos) << red;
  EXPECT_NE(green.find("\"c\":{\"a\":0,\"k\":[0.0,1.0,0.0,1.0]}"), std::string::npos) << green;
  // The square as one closed path of four corners, even-odd filled.
  EXPECT_NE(red.find("{\"c\":true,\"v\":[[0.0,0.0],[10.0,0.0],[10.0,10.0],[0.0,10.0]]"),
            std::string::npos)
      << red;
  // Lottie's fill rule 2 is even-odd.
  EXPECT_NE(red.find("\"r\":2"), std::string::npos);
}

// Each placement is a hold keyframe (h 1) at the frame it happens in. A property that never
// changes is written unanimated (a 0).
TEST(LottieDocument, PlacementsAreHoldKeyframes) {
  const rapidjson::Document lottie = Lottie(ThreeSquares());
  const auto& moving = lottie["layers"][0];
  EXPECT_EQ(moving["ip"].GetDouble(), 1) << "appears in frame 1";
  const auto& ks = moving["ks"];
  EXPECT_EQ(Json(ks["p"]),
            "{\"a\":1,\"k\":[{\"t\":1,\"s\":[50.0,10.0],\"h\":1},"
            "{\"t\":2,\"s\":[60.0,12.5],\"h\":1}]}");
  EXPECT_EQ(Json(ks["s"]),
            "{\"a\":1,\"k\":[{\"t\":1,\"s\":[100.0,100.0],\"h\":1},"
            "{\"t\":2,\"s\":[200.0,200.0],\"h\":1}]}");
  EXPECT_EQ(Json(ks["o"]),
            "{\"a\":1,\"k\":[{\"t\":1,\"s\":[100.0],\"h\":1},"
            "{\"t\":2,\"s\":[24.7058],\"h\":1}]}");
  const auto& still = lottie["layers"][2]["ks"];
  EXPECT_EQ(Json(still["p"]), "{\"a\":0,\"k\":[10.0,10.0]}");
  EXPECT_EQ(Json(still["o"]), "{\"a\":0,\"k\":100.0}");
}

// Character 3 is green in frame 1 and red again in frame 2. It gets an asset whose colour is keyed
// frame by frame. There are still two assets, because no character stays green throughout.
TEST(LottieDocument, ChangingColourGetsAnAssetOfItsOwn) {
  model::Movie movie = ThreeSquares();
  movie.frames[2].changes = {{3, Place(60, 12, 1)}};  // back to red
  const rapidjson::Document lottie = Lottie(movie);
  ASSERT_EQ(lottie["assets"].Size(), 2u);
  const std::string own = Json(lottie["assets"][1]);
  EXPECT_STREQ(lottie["assets"][1]["id"].GetString(), lottie["layers"][0]["refId"].GetString());
  EXPECT_NE(own.find("\"c\":{\"a\":1,\"k\":[{\"t\":1,\"s\":[0.0,1.0,0.0,1.0],\"h\":1},"
                     "{\"t\":2,\"s\":[1.0,0.0,0.0,1.0],\"h\":1}]}"),
            std::string::npos)
      << own;
}

// The stray 0xFF byte becomes U+FFFD (EF BF BD), while the markup characters, the quote and the
// valid two-byte é pass through unchanged.
TEST(LottieDocument, NameIsAlwaysValidText) {
  const rapidjson::Document lottie = Lottie(ThreeSquares(), {}, "a<b&\"\xC3\xA9\xFF");
  EXPECT_STREQ(lottie["nm"].GetString(), "a<b&\"\xC3\xA9\xEF\xBF\xBD");
}

// A frame rate of 0 gives no frame duration, so the export throws.
TEST(LottieDocument, RefusesWhatItCannotTime) {
  model::Movie stopped = ThreeSquares();
  stopped.frameRate8_8 = 0;
  EXPECT_THROW(exports::lottie::LottieDocument(stopped, {}, "m", nullptr), std::runtime_error);
}

// Here the contour begins with a QuadTo. (0,0) is its control point and (640,0) its end, so the
// path starts at the curve's end. The expected 10.0 values show outline units of 1/64 px.
TEST(LottieDocument, AContourOpenedByACurveStartsAtItsEnd) {
  using Element = model::GlyphOutline::Element;
  model::Movie curved = ThreeSquares();
  model::GlyphOutline& outline = curved.shapes[0].outline;
  outline.elements = {Element::QuadTo, Element::LineTo};
  outline.points = {{0, 0}, {640, 0}, {640, 640}};
  const rapidjson::Document lottie = Lottie(curved);
  const rapidjson::Value& path = lottie["assets"][0]["layers"][0]["shapes"][0]["it"][0]["ks"]["k"];
  EXPECT_EQ(Json(path["v"]), "[[10.0,0.0],[10.0,10.0]]");
}

TEST(LottieDocument, RefusesAShapeWiderThanALayerCanBe) {
  // A layer's size is a whole number of pixels: an outline point some 2^57 pixels out
  // gives a size beyond it.
  model::Movie vast = ThreeSquares();
  vast.shapes[0].outline.points.back() = {LONG_MAX, LONG_MIN};
  EXPECT_THROW(exports::lottie::LottieDocument(vast, {}, "m", nullptr), std::runtime_error);
}

/// The asset named `id`; fails the test when there is none.
const rapidjson::Value& Asset(const rapidjson::Document& lottie, const std::string& id) {
  for (const auto& asset : lottie["assets"].GetArray()) {
    if (id == asset["id"].GetString()) return asset;
  }
  ADD_FAILURE() << "no asset " << id;
  return lottie["assets"][0];
}

// The style's shadow is a second asset, shared like the glyph, so two characters still need only
// two assets.
TEST(LottieDocument, StyledAssetDrawsShadowAndOutlineUnderTheFill) {
  const rapidjson::Document lottie = Lottie(test::StyledSquares(test::FullStyle()));
  ASSERT_EQ(lottie["assets"].Size(), 2u) << "both characters share the glyph and its shadow";
  // All it draws: the square and its 2 px outline (-2..12 px) joined with the shadow 3 px
  // right and 4 px down, so the layer's box runs from (-2, -2) to (15, 16).
  const auto& layer = lottie["layers"][1];
  EXPECT_EQ(layer["w"].GetInt(), 18);
  EXPECT_EQ(layer["h"].GetInt(), 19);
  // The anchor at (2, 2) puts the glyph's origin back where it was, since the layer's box starts
  // at (-2, -2).
  EXPECT_EQ(Json(layer["ks"]["a"]), "{\"a\":0,\"k\":[2.0,2.0]}");

  const std::string id = layer["refId"].GetString();
  const auto& layers = Asset(lottie, id)["layers"];
  ASSERT_EQ(layers.Size(), 2u) << "the glyph over its shadow";
  const auto& shapes = layers[0]["shapes"];
  ASSERT_EQ(shapes.Size(), 2u) << "the fill on top, then the outline";
  // The gradient's start (2, 2) and end (2, 12) are the cell's top 0 and bottom 10 px, shifted by
  // the same 2 px anchor.
  const std::string fill = Json(shapes[0]), outline = Json(shapes[1]);
  // The gradient from the cell's top (0) to its bottom (10 px), moved with the glyph.
  EXPECT_NE(fill.find("{\"ty\":\"gf\",\"o\":{\"a\":0,\"k\":100.0},\"r\":2,\"t\":1,"
                      "\"s\":{\"a\":0,\"k\":[2.0,2.0]},\"e\":{\"a\":0,\"k\":[2.0,12.0]},"
                      "\"g\":{\"p\":2,\"k\":{\"a\":0,\"k\":[0.0,1.0,1.0,0.0,1.0,0.0,0.0,1.0]}}}"),
            std::string::npos)
      << fill;
  // A gradient fill replaces the plain fill, so no fl item may appear.
  EXPECT_EQ(fill.find("\"fl\""), std::string::npos);
  // The stroke is 4 wide for a 2 px outline because it straddles the path and the fill drawn over
  // it hides the inner half.
  EXPECT_NE(outline.find("{\"ty\":\"st\",\"c\":{\"a\":0,\"k\":[0.0,1.0,0.0,1.0]},"
                         "\"o\":{\"a\":0,\"k\":100.0},\"w\":{\"a\":0,\"k\":4.0},"
                         "\"lc\":2,\"lj\":2}"),
            std::string::npos)
      << outline;

  // The shadow: its own asset, offset and half opaque as a whole.
  const auto& shadowLayer = layers[1];
  EXPECT_EQ(shadowLayer["refId"].GetString(), id + "-shadow");
  EXPECT_EQ(Json(shadowLayer["ks"]["p"]), "{\"a\":0,\"k\":[3.0,4.0]}");
  // Opacity 50.196 is 128 / 255 as a percentage.
  EXPECT_EQ(Json(shadowLayer["ks"]["o"]), "{\"a\":0,\"k\":50.196}");
  EXPECT_EQ(shadowLayer["w"].GetInt(), 18);
  // In it, the glyph filled and stroked in black.
  const std::string shadow = Json(Asset(lottie, id + "-shadow"));
  EXPECT_NE(shadow.find("{\"ty\":\"fl\",\"c\":{\"a\":0,\"k\":[0.0,0.0,0.0,1.0]},"
                        "\"o\":{\"a\":0,\"k\":100.0},\"r\":2}"),
            std::string::npos)
      << shadow;
  EXPECT_NE(shadow.find("\"ty\":\"st\",\"c\":{\"a\":0,\"k\":[0.0,0.0,0.0,1.0]},\"o\":{"
                        "\"a\":0,\"k\":100.0},\"w\":{\"a\":0,\"k\":4.0}"),
            std::string::npos)
      << shadow;
}

// Fill alpha 102 gives opacity 40 (102 / 255), and the outline's alpha 51 gives 20. A width of 64
// units, 1 px, becomes a 2.0 stroke by the same doubling as above.
TEST(LottieDocument, StyledFillKeepsItsOwnOpacity) {
  model::GlyphStyle outline;
  outline.outline = model::Stroke{{0, 0, 255, 51}, 64};
  model::Movie movie = test::StyledSquares(outline);
  movie.shapes[0].color.a = 102;
  const rapidjson::Document lottie = Lottie(movie);
  const auto& shapes = lottie["assets"][0]["layers"][0]["shapes"];
  ASSERT_EQ(shapes.Size(), 2u);
  EXPECT_NE(Json(shapes[0]).find("\"ty\":\"fl\",\"c\":{\"a\":0,\"k\":[1.0,0.0,0.0,1.0]},"
                                 "\"o\":{\"a\":0,\"k\":40.0}"),
            std::string::npos);
  EXPECT_NE(Json(shapes[1]).find("\"o\":{\"a\":0,\"k\":20.0},\"w\":{\"a\":0,\"k\":2.0}"),
            std::string::npos);
  // The layer's own opacity stays at 100, since the style's alphas are carried on the fill and
  // stroke themselves.
  EXPECT_EQ(Json(lottie["layers"][1]["ks"]["o"]), "{\"a\":0,\"k\":100.0}")
      << "the layer fades the glyph only as its colour transform says";
}

// Both characters keep a glyph asset and a shadow asset each, making four. Character 2's colours
// are keyed inside its assets, while its fade is keyed on its layer.
TEST(LottieDocument, ColourTermsReachEveryPartOfAStyle) {
  // Character 2 turns redder in frame 1 and fades in frame 2: its own asset's parts follow
  // the colours, its layer the fade.
  const model::Movie movie = test::ReddeningThenFadingSquare();
  const rapidjson::Document lottie = Lottie(movie);
  ASSERT_EQ(lottie["assets"].Size(), 4u) << "a glyph and a shadow each";
  const auto& layer = lottie["layers"][0];
  EXPECT_STREQ(layer["refId"].GetString(), "c2");
  EXPECT_EQ(Json(layer["ks"]["o"]),
            "{\"a\":1,\"k\":[{\"t\":0,\"s\":[100.0],\"h\":1},{\"t\":2,\"s\":[24.7058],"
            "\"h\":1}]}");
  const auto& shapes = Asset(lottie, "c2")["layers"][0]["shapes"];
  const std::string fill = Json(shapes[0]), outline = Json(shapes[1]);
  const std::string shadow = Json(Asset(lottie, "c2-shadow"));
  // The red channel's 0.3921 is 100 / 255, the red added in frame 1. It reaches the gradient stop,
  // the outline and the shadow alike.
  EXPECT_NE(fill.find("\"k\":{\"a\":1,\"k\":[{\"t\":0,\"s\":[0.0,1.0,1.0,0.0,1.0,0.0,0.0,1.0],"
                      "\"h\":1},{\"t\":1,\"s\":[0.0,1.0,1.0,0.0,1.0,0.3921,0.0,1.0],\"h\":1}]}"),
            std::string::npos)
      << fill;
  EXPECT_NE(outline.find("\"c\":{\"a\":1,\"k\":[{\"t\":0,\"s\":[0.0,1.0,0.0,1.0],\"h\":1},"
                         "{\"t\":1,\"s\":[0.3921,1.0,0.0,1.0],\"h\":1}]}"),
            std::string::npos)
      << outline;
  EXPECT_NE(shadow.find("\"c\":{\"a\":1,\"k\":[{\"t\":0,\"s\":[0.0,0.0,0.0,1.0],\"h\":1},"
                        "{\"t\":1,\"s\":[0.3921,0.0,0.0,1.0],\"h\":1}]}"),
            std::string::npos)
      << shadow;
}

}  // namespace
}  // namespace vq::exports
