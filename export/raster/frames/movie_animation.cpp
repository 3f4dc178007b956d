/*
 * Adapts a model::Movie to Animation: MovieAnimation copies the size, rate, frame count and export
 * options, and gives out a picture callback backed by a shared MoviePlayer. The player keeps one
 * display list and steps it forward, so frames asked for in order cost each change once, while an
 * earlier frame restarts from the first.
 */
#include "export/raster/frames/movie_animation.h"

#include "model/display_list.h"
#include "render/frame_renderer.h"

#include <memory>
#include <optional>
#include <stdexcept>

namespace vq::exports {
namespace {

// Plays the movie forward one frame at a time, as a player does, so that drawing every frame
// in order costs each frame's changes once; going back starts again from the first.
class MoviePlayer {
 public:
  MoviePlayer(const model::Movie& movie, const render::RenderOptions& options)
      : movie_(movie), renderer_(movie), options_(options) {}

  std::span<const uint8_t> Picture(std::size_t frame) {
    // Showing frame 5 and asked for 3, it starts from the first frame again and advances three
    // times.
    if (!shown_ || shown_->frame() > static_cast<long>(frame)) shown_.emplace(movie_);
    while (shown_->frame() < static_cast<long>(frame)) {
      // Advance failing means the movie ended before the frame asked for.
      if (!shown_->Advance()) throw std::out_of_range("the movie has no such frame");
    }
    // The span points into picture_, which the next call replaces.
    picture_ = renderer_.Render(*shown_, options_);
    return picture_.pixels;
  }

 private:
  const model::Movie& movie_;
  render::FrameRenderer renderer_;
  render::RenderOptions options_;
  std::optional<model::DisplayList> shown_;
  render::Image picture_;
};

}  // namespace

Animation MovieAnimation(const model::Movie& movie, const ExportOptions& options,
                         bool formatKeepsAlpha) {
  // Transparent only when the options ask for it and the format keeps alpha.
  const render::RenderOptions drawing{options.scale, options.transparent && formatKeepsAlpha};
  const render::PictureSize size = render::SizeOfPicture(movie, options.scale);
  Animation animation;
  animation.width = size.width;
  animation.height = size.height;
  // An 8.8 fixed-point rate of 7680 is 7680/256 = 30 frames per second.
  animation.rate = {movie.frameRate8_8, 256};
  animation.frameCount = movie.frames.size();
  animation.holdSeconds = options.holdSeconds;
  animation.loop = options.loop;
  animation.transparent = drawing.transparent;
  animation.qualityLevel = options.qualityLevel;
  // Shared, so copies of the animation (a std::function must be copyable) use one player and its
  // position.
  auto player = std::make_shared<MoviePlayer>(movie, drawing);
  animation.picture = [player](std::size_t frame) { return player->Picture(frame); };
  return animation;
}

}  // namespace vq::exports
