#include "app/window/preview_frame.h"

#include "app/build_movie.h"  // ErrorBoxText
#include "engine/text_fit.h"

#include <algorithm>
#include <cctype>  // toupper
#include <exception>
#include <new>

namespace vq::window {

std::string FitNotice(const engine::TextFit& fit) {
  std::string notice = engine::TextFitWarning(fit);
  if (notice.empty()) return notice;
  notice.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(notice.front())));
  return notice + ".";
}

double ScaleToFit(const model::Movie& movie, QSize box) {
  const double width = std::max(movie.width.pixels(), 1.0);
  const double height = std::max(movie.height.pixels(), 1.0);
  return std::max(std::min(box.width() / width, box.height() / height), 0.0);
}

namespace {

// Runs one step of the preview; a failure, whatever its kind, becomes the frame's notice, in
// the words of the build's error box, so that the window shows it and goes on working.
template <typename Step>
void FailureAsNotice(PreviewFrame& frame, Step step) {
  try {
    step();
  } catch (const std::bad_alloc&) {
    frame = PreviewFrame{
        frame.generation, nullptr, 0, {}, frame.box, app::ErrorBoxText("Out of memory")};
  } catch (const std::exception& failure) {
    frame = PreviewFrame{
        frame.generation, nullptr, 0, {}, frame.box, app::ErrorBoxText(failure.what())};
  }
}

}  // namespace

PreviewFrame CaptureFirstFrame(const PreviewSource& source, const BuildInput& input, QSize box,
                               uint64_t generation) {
  PreviewFrame frame{generation, nullptr, 0, {}, box, {}};
  FailureAsNotice(frame, [&] {
    auto captured = std::make_shared<CapturedMovie>(source.Capture(input));
    frame.image = source.Render(captured->movie, 0, ScaleToFit(captured->movie, box));
    frame.notice = FitNotice(captured->fit);
    // The frame holds the movie alone, sharing the capture's lifetime.
    frame.movie = std::shared_ptr<const model::Movie>(captured, &captured->movie);
  });
  return frame;
}

PreviewFrame RenderFrame(const PreviewSource& source, std::shared_ptr<const model::Movie> movie,
                         int frame, QSize box, uint64_t generation) {
  PreviewFrame result{generation, nullptr, frame, {}, box, {}};
  FailureAsNotice(result, [&] {
    result.image = source.Render(*movie, frame, ScaleToFit(*movie, box));
    result.movie = std::move(movie);
  });
  return result;
}

}  // namespace vq::window
