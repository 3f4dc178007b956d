#pragma once
// A build's movie captured in memory, for the preview and the exporters.

#include "app/build_settings.h"
#include "engine/effects.h"  // kDefaultJitterSize
#include "engine/random.h"
#include "engine/text_font.h"
#include "model/movie.h"
#include "movielib/model_library.h"

#include <cstdint>
#include <string>

namespace vq::app {

/// The movie that a build of text (UTF-8) with these settings and font would write, made by
/// the very same library calls, frames and random draws, as a model that also holds the text.
/// The hold is left out: the exporters show it as time of their own (see
/// HoldSecondsInFrames). Writes no movie and no page, and draws from a copy of nextBuildRandom: the
/// next build starts from the same state. jitterSize is the build's (the interface font's point
/// size). A failure throws with the message a build would show (MovieLibraryError,
/// std::runtime_error "Out of memory", ...).
model::Movie CaptureMovie(const std::string& text, const BuildSettings& settings,
                          const engine::TextFont& font, const engine::Random& nextBuildRandom,
                          int32_t jitterSize = engine::kDefaultJitterSize);

/// The movie that library's writeMovie closed, handed over with the text it shows.
model::Movie CapturedMovieOf(movielib::ModelLibrary& library, const std::string& text);

}  // namespace vq::app
