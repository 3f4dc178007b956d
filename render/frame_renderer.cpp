#include "render/frame_renderer.h"

#include "model/affine.h"
#include "model/color_transform.h"
#include "render/clip.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace vq::render {
namespace {

// How far outside the picture an outline may reach and still go to the rasteriser whole.
constexpr double kReach = kMaxRasterCoordinate - kMaxPictureSide - 2;

int PictureLength(double stagePixels, double scale, const char* what) {
  const double length = std::max(1.0, std::round(stagePixels * scale));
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

void FillWith(Image& picture, model::Rgb color) {
  for (std::size_t i = 0; i < picture.pixels.size(); i += 4) {
    picture.pixels[i] = color.r;
    picture.pixels[i + 1] = color.g;
    picture.pixels[i + 2] = color.b;
    picture.pixels[i + 3] = 255;
  }
}

}  // namespace

PictureSize SizeOfPicture(const model::Movie& movie, double scale) {
  if (!std::isfinite(scale) || scale <= 0) {
    throw std::invalid_argument("the scale of a frame must be a positive number");
  }
  return {PictureLength(movie.width.pixels(), scale, "width"),
          PictureLength(movie.height.pixels(), scale, "height")};
}

Image FrameRenderer::Render(const model::DisplayList& shown, const RenderOptions& options) {
  const PictureSize size = SizeOfPicture(movie_, options.scale);
  Image picture(size.width, size.height);
  if (!options.transparent)
    FillWith(picture, movie_.background.value_or(model::Rgb{255, 255, 255}));

  const model::Affine toPicture = model::Affine::Scale(options.scale);
  const auto& placements = shown.placements();
  for (std::size_t i = 0; i < placements.size() && i < movie_.characters.size(); ++i) {
    const auto& shape = movie_.characters[i].shape;
    if (!placements[i] || !shape) continue;
    const model::Shape& look = movie_.shapes.at(*shape);
    const model::Rgba color = model::Transformed(look.color, placements[i]->colorTransform);
    if (color.a == 0) continue;
    const model::Affine transform = toPicture * model::OutlineToStage(placements[i]->matrix);
    // The underline is a fill of its own in the shape: where it crosses a descender both
    // are drawn, rather than cancelling out.
    Draw(TransformContours(look.outline, transform), color, picture);
    Draw(TransformBars(look.outline, transform), color, picture);
  }
  return picture;
}

Image FrameRenderer::RenderFrame(std::size_t frame, const RenderOptions& options) {
  return Render(model::DisplayListAt(movie_, frame), options);
}

// The player fills each fill style of a shape by the even-odd rule.
void FrameRenderer::Draw(const Path& path, model::Rgba color, Image& picture) {
  if (path.empty()) return;
  const Box bounds = Bounds(path);
  const Box frame{0, 0, static_cast<double>(picture.width), static_cast<double>(picture.height)};
  if (!bounds.Overlaps(frame)) return;
  const Box reach{-kReach, -kReach, frame.right + kReach, frame.bottom + kReach};
  if (reach.Contains({bounds.left, bounds.top}) && reach.Contains({bounds.right, bounds.bottom})) {
    rasterizer_.Fill(path, FillRule::EvenOdd, color, picture);
    return;
  }
  const Box margin{-1, -1, frame.right + 1, frame.bottom + 1};
  rasterizer_.Fill(ClipToBox(path, margin, kReach - 1), FillRule::EvenOdd, color, picture);
}

}  // namespace vq::render
