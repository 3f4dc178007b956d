#pragma once
// The preview's movie as the next build makes it, captured in memory, and its frames as the
// renderer draws them.

#include "app/window/preview_source.h"

namespace vq::window {

class BuildPreviewSource : public PreviewSource {
 public:
  CapturedMovie Capture(const BuildInput& input) const override;
  QImage Render(const model::Movie& movie, int frame, double scale) const override;
};

}  // namespace vq::window
