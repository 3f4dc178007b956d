/*
 * Turns a display list into a picture. SizeOfPicture sizes it from the stage and the scale, and
 * the picture starts in the background colour or transparent. ForEachFill then hands each fill,
 * back to front, either to Draw or to the styled painter. Draw fits the path to the picture and
 * fills it by the even-odd rule. The rasteriser and the painter are members, so they are shared by
 * every fill of every frame this renderer draws.
 */
#include "render/frame_renderer.h"

#include "render/clip.h"
#include "render/frame_fills.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace vq::render {
namespace {

// Rounds the stage length times the scale, with 1 as the floor: 550 stage pixels at scale 1.5 give
// 825.
int PictureLength(double stagePixels, double scale, const char* what) {
  const double length = std::max(1.0, std::round(stagePixels * scale));
  // Checked before the cast below, since a larger value may not fit in an int.
  if (length > kMaxPictureSide) {
    // As a number of its own: a length this far out has no integer type to go in.
    char pixels[32];
    std::snprintf(pixels, sizeof pixels, "%.10g", length);
    throw std::invalid_argument(std::string("a frame ") + what + " of " + pixels +
                                " pixels is more than the " + std::to_string(kMaxPictureSide) +
                                " a picture can have");
  }
  return static_cast<int>(length);
}

}  // namespace

PictureSize SizeOfPicture(const model::Movie& movie, double scale) {
  // Without the isfinite test a NaN scale would pass, because NaN <= 0 is false.
  if (!std::isfinite(scale) || scale <= 0) {
    throw std::invalid_argument("the scale of a frame must be a positive number");
  }
  return {PictureLength(movie.width.pixels(), scale, "width"),
          PictureLength(movie.height.pixels(), scale, "height")};
}

Image FrameRenderer::Render(const model::DisplayList& shown, const RenderOptions& options) {
  const PictureSize size = SizeOfPicture(movie_, options.scale);
  const model::Rgb background = movie_.background.value_or(model::Rgb{255, 255, 255});
  Image picture = options.transparent ? Image(size.width, size.height)
                                      : Image(size.width, size.height,
                                              {background.r, background.g, background.b, 255});

  // Fills come back to front, and each one composites over what earlier ones drew, so the order of
  // calls sets what ends up on top.
  ForEachFill(
      movie_, shown, options.scale,
      [&](const Path& path, model::Rgba color) { Draw(path, color, picture); },
      [&](uint32_t shape, const model::Affine& transform, const model::ColorTransform& colors) {
        styled_.Paint(shape, transform, colors, rasterizer_, picture);
      });
  return picture;
}

Image FrameRenderer::RenderFrame(std::size_t frame, const RenderOptions& options) {
  return Render(model::DisplayListAt(movie_, frame), options);
}

// The player fills each fill style of a shape by the even-odd rule.
void FrameRenderer::Draw(const Path& path, model::Rgba color, Image& picture) {
  // FitToTarget skips paths wholly outside this box and clips those reaching beyond the
  // rasteriser's range.
  const Box frame{0, 0, static_cast<double>(picture.width), static_cast<double>(picture.height)};
  FitToTarget(path, frame, [&](const Path& fitted) {
    rasterizer_.Fill(fitted, FillRule::EvenOdd, color, picture);
  });
}

}  // namespace vq::render
