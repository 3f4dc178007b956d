#pragma once
// What the preview asks of the build core: the movie that the next build would write, and any
// frame of it as a picture. Both run on the preview's worker thread, one call at a time.

#include "app/window/build_input.h"
#include "engine/glyphs.h"  // TextFit
#include "model/movie.h"

#include <QImage>

namespace vq::window {

/// A build's movie, captured without writing a file, and how its text line fits it.
struct CapturedMovie {
  model::Movie movie;
  engine::TextFit fit;
};

class PreviewSource {
 public:
  virtual ~PreviewSource() = default;
  /// The movie that a build with input would write. Throws, with the message the build would
  /// show, where that build would fail.
  virtual CapturedMovie Capture(const BuildInput& input) const = 0;
  /// Frame `frame` (from 0) of movie, at `scale` screen pixels per movie pixel.
  virtual QImage Render(const model::Movie& movie, int frame, double scale) const = 0;
};

}  // namespace vq::window
