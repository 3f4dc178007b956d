#pragma once
// One picture for the preview to show, made off the window's thread: a frame of the captured
// movie, or the reason there is none.

#include "app/window/preview_source.h"

#include <QImage>
#include <QSize>

#include <cstdint>
#include <memory>
#include <string>

namespace vq::window {

struct PreviewFrame {
  uint64_t generation = 0;                    // the settings it was made from
  std::shared_ptr<const model::Movie> movie;  // none: the capture failed
  int frame = 0;                              // from 0
  QImage image;
  QSize box;           // the box the image was fitted to
  std::string notice;  // the failure, or that the text does not fit the movie; empty if neither
                       // (a frame drawn from a movie already shown leaves it empty)
};

/// A sentence saying how the text does not fit the movie, or nothing when it fits.
std::string FitNotice(const engine::TextFit& fit);

/// The scale at which a movie fills the box without leaving it.
double ScaleToFit(const model::Movie& movie, QSize box);

/// Captures the movie of input and draws its first frame to fit box; a failure becomes the
/// frame's notice.
PreviewFrame CaptureFirstFrame(const PreviewSource& source, const BuildInput& input, QSize box,
                               uint64_t generation);

/// Draws frame `frame` of an already captured movie to fit box.
PreviewFrame RenderFrame(const PreviewSource& source, std::shared_ptr<const model::Movie> movie,
                         int frame, QSize box, uint64_t generation);

}  // namespace vq::window
