/*
 * Serves the window's preview. Capture builds the movie in memory from a BuildInput, pairing it
 * with how the text fits the frame. Render draws one frame through the renderer and copies its
 * pixels into a QImage the widget can paint.
 */
#include "app/window/build_preview_source.h"

#include "app/capture_movie.h"
#include "render/frame_renderer.h"

#include <cstring>  // memcpy

namespace vq::window {

CapturedMovie BuildPreviewSource::Capture(const BuildInput& input) const {
  const app::BuildSettings& settings = input.settings;
  return {app::CaptureMovie(input.text, settings, input.font, input.random, input.jitterSize),
          engine::MeasureTextFit(input.text, input.font, settings.width, settings.height)};
}

QImage BuildPreviewSource::Render(const model::Movie& movie, int frame, double scale) const {
  render::FrameRenderer renderer(movie);
  // The frame index is taken as size_t, so the caller must pass a frame that is not negative.
  const render::Image picture = renderer.RenderFrame(static_cast<size_t>(frame), {scale, false});
  QImage image(picture.width, picture.height, QImage::Format_RGBA8888_Premultiplied);
  const size_t rowBytes = static_cast<size_t>(picture.width) * 4;
  // The copy goes row by row because each image keeps its own row stride; only the width × 4 pixel
  // bytes of each row are copied.
  for (int y = 0; y < picture.height; ++y) std::memcpy(image.scanLine(y), picture.row(y), rowBytes);
  return image;
}

}  // namespace vq::window
