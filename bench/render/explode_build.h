#pragma once
// The movie of a real "Explode" build of "Your Text ..." cut to a number of characters, in
// 24-point Arial on a 640 x 360 stage, captured as the movie library's calls make it. The
// renderer's benchmarks all draw its frames.

#include "app/capture_movie.h"
#include "model/display_list.h"

#include <string>
#include <vector>

namespace vq::render::bench {

inline model::Movie ExplodeBuild(int characters) {
  std::string text;
  while (static_cast<int>(text.size()) < characters) text += "Your Text ";
  text.resize(static_cast<std::size_t>(characters));
  app::BuildSettings settings;
  settings.width = 640;
  settings.height = 360;
  settings.effectIndex = 0;  // Explode
  return app::CaptureMovie(text, settings, engine::TextFont{}, engine::Random{20240601});
}

/// Every frame the movie shows, in order.
inline std::vector<model::DisplayList> ShownFrames(const model::Movie& movie) {
  std::vector<model::DisplayList> frames;
  model::DisplayList list(movie);
  while (list.Advance()) frames.push_back(list);
  return frames;
}

}  // namespace vq::render::bench
