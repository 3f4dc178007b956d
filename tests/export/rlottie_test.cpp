// Lottie files played by rlottie, an independent player, frame by frame: every frame agrees
// with the picture worked out exactly from a movie of squares, and with the program's own
// renderer for real builds.
#include "app/capture_movie.h"
#include "export/lottie/lottie_document.h"
#include "export/lottie/lottie_levels.h"
#include "fonts/glyph_outline.h"
#include "model/color_transform.h"
#include "render/frame_renderer.h"
#include "tests/export/styled_square.h"
#include "tests/support/square_movie.h"

#include <rlottie.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace vq::exports {
namespace {

using test::Alpha;
using test::Place;
using Picture = std::vector<std::array<double, 3>>;

/// Rectangles as outline contours: a pixel is inside the glyph when an odd number of them
/// hold its centre (the even-odd rule).
struct Box {
  double left, top, right, bottom;
};

std::vector<Box> Contours(const model::GlyphOutline& outline) {
  std::vector<Box> boxes;
  for (size_t i = 0; i < outline.elements.size(); ++i) {
    if (outline.elements[i] == model::GlyphOutline::Element::MoveTo)
      boxes.push_back({1e9, 1e9, -1e9, -1e9});
    Box& b = boxes.back();
    const model::OutlinePoint p = outline.points[i];  // rectangles: one point per element
    b = {std::min(b.left, p.x / 64.0), std::min(b.top, p.y / 64.0), std::max(b.right, p.x / 64.0),
         std::max(b.bottom, p.y / 64.0)};
  }
  return boxes;
}

/// Frame `frame` of a movie of axis-aligned rectangles, worked out pixel by pixel.
Picture Expected(const model::Movie& movie, uint32_t frame) {
  const int width = static_cast<int>(movie.width.pixels());
  const int height = static_cast<int>(movie.height.pixels());
  const model::Rgb bg = *movie.background;
  Picture picture(static_cast<size_t>(width * height), {double(bg.r), double(bg.g), double(bg.b)});
  std::map<uint32_t, model::Placement> shown;
  for (uint32_t f = 0; f <= frame; ++f) {
    for (const auto& change : movie.frames[f].changes) shown[change.character] = change.placement;
  }
  for (const auto& [character, placement] : shown) {
    const model::Shape& shape = movie.shapes[*movie.characters[character - 1].shape];
    const model::Rgba color = model::Transformed(shape.color, placement.colorTransform);
    const double scale = placement.matrix.scaleX / 65536.0;
    const double x0 = placement.matrix.translateX.pixels();
    const double y0 = placement.matrix.translateY.pixels();
    const std::vector<Box> contours = Contours(shape.outline);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const double u = (x + 0.5 - x0) / scale, v = (y + 0.5 - y0) / scale;
        int inside = 0;
        for (const Box& b : contours)
          inside += u > b.left && u < b.right && v > b.top && v < b.bottom;
        if (inside % 2 == 0) continue;
        auto& pixel = picture[static_cast<size_t>(y * width + x)];
        const double a = color.a / 255.0;
        pixel = {pixel[0] * (1 - a) + color.r * a, pixel[1] * (1 - a) + color.g * a,
                 pixel[2] * (1 - a) + color.b * a};
      }
    }
  }
  return picture;
}

/// Frame `frame` of the animation as rlottie draws it.
Picture Played(rlottie::Animation& animation, size_t frame) {
  size_t width = 0, height = 0;
  animation.size(width, height);
  std::vector<uint32_t> argb(width * height);
  rlottie::Surface surface(argb.data(), width, height, width * 4);
  animation.renderSync(frame, surface);
  Picture played(argb.size());
  for (size_t i = 0; i < argb.size(); ++i) {
    played[i] = {double((argb[i] >> 16) & 0xFF), double((argb[i] >> 8) & 0xFF),
                 double(argb[i] & 0xFF)};
  }
  return played;
}

double Psnr(const Picture& a, const Picture& b) {
  double sum = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    for (int c = 0; c < 3; ++c) sum += (a[i][c] - b[i][c]) * (a[i][c] - b[i][c]);
  }
  const double mse = sum / (a.size() * 3.0);
  return mse == 0 ? INFINITY : 10 * std::log10(255.0 * 255.0 / mse);
}

/// Two squares, one with a hole; a third character appears late, grows, fades and changes
/// colour over the first.
model::Movie Squares() {
  model::Movie movie = test::SquareMovie(
      64, 40, 10,
      {{test::SquareOutline(10), {255, 0, 0}}, {test::SquareOutline(12, true), {0, 160, 0}}});
  movie.characters = {{0}, {1}, {1}};
  movie.frames.resize(5);
  model::ColorTransform yellow;
  yellow.add = std::array<int16_t, 4>{255, 0, 0, 0};
  movie.frames[0].changes = {{1, Place(4, 4)}, {2, Place(20, 6)}};
  movie.frames[1].changes = {{3, Place(2, 2, 2)}};
  movie.frames[2].changes = {{3, Place(2, 2, 2, Alpha(128))}, {1, Place(40, 20)}};
  movie.frames[3].changes = {{3, Place(30, 10, 2, yellow)}};
  return movie;
}

TEST(Rlottie, PlaysEveryFrameAsTheMovieShowsIt) {
  const model::Movie movie = Squares();
  for (const exports::ExportOptions& options :
       {exports::ExportOptions{}, exports::ExportOptions{.holdSeconds = 0.3}}) {
    const std::string json = exports::lottie::LottieDocument(movie, options, "squares", nullptr);
    auto animation = rlottie::Animation::loadFromData(json, "squares", "", false);
    ASSERT_NE(animation, nullptr) << "rlottie rejects the file";
    size_t width = 0, height = 0;
    animation->size(width, height);
    ASSERT_EQ(width, 64u);
    ASSERT_EQ(height, 40u);
    ASSERT_EQ(animation->totalFrame(), options.holdSeconds > 0 ? 8u : 5u);
    for (uint32_t frame = 0; frame < animation->totalFrame(); ++frame) {
      const Picture played = Played(*animation, frame);
      const uint32_t shown = std::min<uint32_t>(frame, 4);  // the hold shows the last frame
      EXPECT_GE(Psnr(played, Expected(movie, shown)), 40.0) << "frame " << frame;
    }
  }
}

/// A pixel of a played frame and the colour it should have, give or take `tolerance` a
/// channel.
struct Probe {
  int x, y;
  std::array<double, 3> color;
  const char* what;
};

// Our renderer draws no styles yet, so styled squares are checked against colours worked out
// by hand at pixels clear of any edge.
TEST(Rlottie, StyledSquaresShowShadowOutlineAndGradientInOrder) {
  // Character 1 at (10, 10) as it is; character 2 at (40, 10) at half opacity.
  model::Movie movie = test::StyledSquares(test::FullStyle());
  movie.frames[0].changes[1].placement.colorTransform = Alpha(128);
  const std::string json = exports::lottie::LottieDocument(movie, {}, "styled", nullptr);
  auto animation = rlottie::Animation::loadFromData(json, "styled", "", false);
  ASSERT_NE(animation, nullptr) << "rlottie rejects the file";
  const Picture played = Played(*animation, 0);
  // The gradient runs from yellow at the square's top (y 10) to blue at its bottom (y 20);
  // the blue background shows through the half-opaque shadow.
  const auto gradient = [](double y) {
    const double t = (y + 0.5 - 10) / 10;
    return std::array<double, 3>{255 * (1 - t), 255 * (1 - t), 255 * t};
  };
  const Probe probes[] = {
      {15, 11, gradient(11), "the gradient near the top"},
      {15, 18, gradient(18), "the gradient near the bottom"},
      {10, 15, gradient(15), "the fill over the inner half of the outline"},
      {8, 15, {0, 255, 0}, "the outline outside the fill"},
      {15, 8, {0, 255, 0}, "the outline above the fill"},
      {14, 25, {0, 0, 127.5}, "the shadow's outline, half opaque over blue"},
      {22, 18, {0, 0, 127.5}, "the shadow's fill under its own outline, half opaque still"},
      {24, 11, {0, 0, 255}, "the background: the shadow starts 4 px lower"},
      {5, 5, {0, 0, 255}, "the background"},
      {38, 15, {0, 127.5, 127.5}, "the faded glyph's outline over blue"},
  };
  for (const Probe& probe : probes) {
    const auto& pixel = played[static_cast<size_t>(probe.y * 60 + probe.x)];
    for (int c = 0; c < 3; ++c) {
      EXPECT_NEAR(pixel[c], probe.color[c], 8) << probe.what << ", channel " << c;
    }
  }
}

/// A placement from a full matrix: x' = a x + c y + tx, y' = b x + d y + ty.
model::Placement Matrix(double a, double b, double c, double d, double tx, double ty) {
  model::Placement p = Place(tx, ty);
  const auto fixed = [](double v) { return static_cast<model::Fixed16>(std::lround(v * 65536)); };
  p.matrix.scaleX = fixed(a);
  p.matrix.rotateSkew0 = fixed(b);
  p.matrix.rotateSkew1 = fixed(c);
  p.matrix.scaleY = fixed(d);
  return p;
}

Picture Rendered(const model::Movie& movie, size_t frame) {
  const render::Image drawn = render::FrameRenderer(movie).RenderFrame(frame, {});
  Picture picture(drawn.pixels.size() / 4);
  for (size_t i = 0; i < picture.size(); ++i) {
    picture[i] = {double(drawn.pixels[i * 4]), double(drawn.pixels[i * 4 + 1]),
                  double(drawn.pixels[i * 4 + 2])};
  }
  return picture;
}

// Matrices the effects never make, but a movie may hold: turns, mirror images, unequal
// scales. (rlottie draws no skew at all; lottie-web does, and was checked by hand.)
TEST(Rlottie, TurnedAndMirroredGlyphsAgreeWithTheRenderer) {
  model::Movie movie = test::SquareMovie(
      160, 90, 10, {{fonts::LoadGlyphOutline({"Liberation Sans"}, U'R', 64), {20, 20, 120}}});
  movie.background = model::Rgb{255, 255, 255};
  movie.characters = {{0}, {0}, {0}};
  const double c30 = std::cos(M_PI / 6), s30 = std::sin(M_PI / 6);
  movie.frames.resize(2);
  movie.frames[0].changes = {{1, Matrix(0.8 * c30, 0.8 * s30, -0.8 * s30, 0.8 * c30, 30, 5)},
                             {2, Matrix(0.7, 0, 0, 0.4, 60, 20)},
                             {3, Matrix(-0.6, 0, 0, 0.9, 150, 10)}};
  movie.frames[1].changes = {{1, Matrix(0, 0.6, -0.6, 0, 50, 20)},
                             {2, Matrix(0.5 * c30, 0.5 * s30, -0.9 * s30, 0.9 * c30, 90, 5)}};
  const std::string json = exports::lottie::LottieDocument(movie, {}, "turned", nullptr);
  auto animation = rlottie::Animation::loadFromData(json, "turned", "", false);
  ASSERT_NE(animation, nullptr);
  for (size_t frame = 0; frame < 2; ++frame) {
    EXPECT_GE(Psnr(Played(*animation, frame), Rendered(movie, frame)), 40.0) << "frame " << frame;
  }
}

struct Build {
  const char* text;  // UTF-8
  int32_t effectIndex;
  engine::TextFont font;
};

TEST(Rlottie, RealBuildsAgreeWithTheRenderer) {
  const Build builds[] = {
      {"H\xC3\xA9 <&\"> ok", 0, {}},                                            // Explode: fades
      {"Type ggg", 3, {.bold = true, .underline = true, .color = 0x0000CCFF}},  // Typewriter
      {"Waves@8", 7, {.size = 30, .italic = true}},                             // Wave Three
  };
  for (const Build& build : builds) {
    app::BuildSettings settings;
    settings.effectIndex = build.effectIndex;
    settings.bkcolor = 0x00996633;
    const model::Movie movie =
        app::CaptureMovie(build.text, settings, build.font, engine::Random{1});
    const std::string json = exports::lottie::LottieDocument(movie, {}, build.text, nullptr);
    auto animation = rlottie::Animation::loadFromData(json, build.text, "", false);
    ASSERT_NE(animation, nullptr) << build.text;
    ASSERT_EQ(animation->totalFrame(), movie.frames.size()) << build.text;
    for (size_t frame = 0; frame < movie.frames.size(); frame += 3) {
      EXPECT_GE(Psnr(Played(*animation, frame), Rendered(movie, frame)), 40.0)
          << build.text << ", frame " << frame;
    }
  }
}

// A size cap's levels: each file no larger than the one before, the last a share of the first
// (small where steady motion becomes lines, larger where a wave leaves few to merge and the
// glyphs' outlines weigh most), and every level still drawn close to the renderer's frames.
TEST(Rlottie, QualityLevelsShrinkAndStayCloseToTheRenderer) {
  const std::pair<Build, double> cases[] = {
      {{"Explode sticker", 0, {.size = 30}}, 0.4},
      {{"Wave Three sticker", 7, {.size = 30}}, 0.9},
  };
  for (const auto& [build, share] : cases) {
    app::BuildSettings settings;
    settings.effectIndex = build.effectIndex;
    settings.bkcolor = 0x00996633;
    const model::Movie movie =
        app::CaptureMovie(build.text, settings, build.font, engine::Random{1});
    std::size_t previous = 0, best = 0;
    for (int level = 0; level < int(lottie::kLottieLevels.size()); ++level) {
      const std::string json =
          lottie::LottieDocument(movie, {.qualityLevel = level}, build.text, nullptr);
      if (level == 0) best = previous = json.size();
      EXPECT_LE(json.size(), previous) << build.text << ", level " << level;
      previous = json.size();
      auto animation = rlottie::Animation::loadFromData(json, build.text, "", false);
      ASSERT_NE(animation, nullptr) << build.text << ", level " << level;
      for (size_t frame = 0; frame < movie.frames.size(); frame += 3) {
        EXPECT_GE(Psnr(Played(*animation, frame), Rendered(movie, frame)), level == 0 ? 40 : 25)
            << build.text << ", level " << level << ", frame " << frame;
      }
    }
    EXPECT_LT(double(previous), double(best) * share) << build.text;
  }
}

}  // namespace
}  // namespace vq::exports
