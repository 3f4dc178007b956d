#pragma once
// A stand-in for the capture and the renderer whose pictures say plainly what they were made
// from: the background colour fills the frame, and a bar in the text's colour is as long as
// the text plus the frame number and as high as the movie has frames. It records every capture and
// can be held at the start of one, as a slow capture would be.

#include "app/window/preview_source.h"

#include <QPainter>
#include <QSemaphore>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace vq::window {

class FakePreviewSource : public PreviewSource {
 public:
  /// The font name whose capture fails, as a font that cannot be loaded does.
  static constexpr const char* kMissingFont = "No Such Font";

  CapturedMovie Capture(const BuildInput& input) const override {
    {
      const std::lock_guard lock(mutex_);
      inputs_.push_back(input);
    }
    if (hold_) released_.tryAcquire(1, 10000);
    if (input.font.name == kMissingFont) throw std::runtime_error("the font cannot be loaded");
    return Make(input);
  }

  /// The movie Capture gives for input, without recording it.
  static CapturedMovie Make(const BuildInput& input) {
    const app::BuildSettings& settings = input.settings;
    CapturedMovie captured;
    // As a movie holds it: at least one pixel each way.
    captured.movie.width = model::Twips::FromPixels(std::max(settings.width, 1));
    captured.movie.height = model::Twips::FromPixels(std::max(settings.height, 1));
    captured.movie.frameRate8_8 = static_cast<uint16_t>(settings.frameRate * 256);
    captured.movie.background = model::Rgb{static_cast<uint8_t>(app::RedOf(settings.bkcolor)),
                                           static_cast<uint8_t>(app::GreenOf(settings.bkcolor)),
                                           static_cast<uint8_t>(app::BlueOf(settings.bkcolor))};
    captured.movie.shapes.push_back(
        {{},
         model::Rgba{static_cast<uint8_t>(app::RedOf(input.font.color)),
                     static_cast<uint8_t>(app::GreenOf(input.font.color)),
                     static_cast<uint8_t>(app::BlueOf(input.font.color))},
         {}});
    captured.movie.characters.resize(input.text.size());
    captured.movie.frames.resize(static_cast<size_t>(10 + settings.effectIndex));
    const int32_t textWidth = static_cast<int32_t>(10 * input.text.size());
    captured.fit = {textWidth, 20, settings.width, settings.height};
    return captured;
  }

  QImage Render(const model::Movie& movie, int frame, double scale) const override {
    QImage image(static_cast<int>(std::lround(movie.width.pixels() * scale)),
                 static_cast<int>(std::lround(movie.height.pixels() * scale)),
                 QImage::Format_RGB32);
    const model::Rgb background = movie.background.value_or(model::Rgb{255, 255, 255});
    image.fill(QColor(background.r, background.g, background.b));
    const model::Rgba ink = movie.shapes.front().color;
    QPainter(&image).fillRect(0, 0, static_cast<int>(movie.characters.size()) * 4 + frame,
                              static_cast<int>(movie.frames.size()), QColor(ink.r, ink.g, ink.b));
    return image;
  }

  /// Every capture asked for so far.
  std::vector<BuildInput> Inputs() const {
    const std::lock_guard lock(mutex_);
    return inputs_;
  }
  /// Captures from now on wait at their start until Release.
  void Hold() { hold_ = true; }
  void Release() {
    hold_ = false;
    released_.release(100);
  }

 private:
  mutable std::mutex mutex_;
  mutable std::vector<BuildInput> inputs_;
  std::atomic<bool> hold_ = false;
  mutable QSemaphore released_;
};

}  // namespace vq::window
