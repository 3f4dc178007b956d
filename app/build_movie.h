#pragma once
// One build: from the chosen output path to the written movie and its embed page.

#include "app/build_settings.h"
#include "engine/actions.h"
#include "engine/choreography.h"
#include "engine/effects.h"  // kDefaultJitterSize
#include "engine/random.h"
#include "engine/text_font.h"
#include "engine/text_layout.h"
#include "model/movie.h"
#include "movielib/movie_library.h"
#include "page/desktop_opener.h"

#include <cstdint>
#include <functional>
#include <string>

namespace vq::app {

/// What the window keeps between builds.
struct BuildState {
  std::string movieText;  // UTF-8
  engine::TextFont textFont;
  engine::TextLayout layout;
  std::string movieFile;
};

/// Takes the movie a build captures on its way: exactly the movie CaptureMovie gives (the hold
/// left out, the text set), made by the build's own calls.
using CapturedMovieUse = std::function<void(const model::Movie&)>;

/// What a build uses from its surroundings.
struct BuildServices {
  movielib::MovieLibrary& library;
  engine::Random& random;
  page::DesktopOpener& opener;
  int32_t jitterSize = engine::kDefaultJitterSize;  // the interface font's point size
  CapturedMovieUse useCaptured = nullptr;           // none: the build captures nothing
};

/// The movie path for a chosen path: the extension after the last "." that follows the last
/// "/" replaced by ".swf", or ".swf" appended where there is none.
std::string MovieFileFor(const std::string& chosenPath);

/// Plays actions as they come: shows frames up to each action's frame and plays it into the
/// open frame, forward only, so an action whose frame has passed goes into the open frame.
class ActionPlayback : public engine::Playback {
 public:
  ActionPlayback(movielib::MovieLibrary& library, const engine::TextLayout& layout)
      : library_(library), player_(library, layout) {}
  void Add(const engine::CharAction& action) override;
  void Finish(int32_t frameCount) override;

 private:
  movielib::MovieLibrary& library_;
  engine::ActionPlayer player_;
  int32_t frameCounter_ = 0;  // the frames shown so far
};

/// The movie library's part of a build, from createMovie to writeMovie(movieFile): the shapes
/// of state.movieText in state.textFont, the effect's actions drawn from random and played as
/// the effect makes them (retimed as settings.timing says), and every frame, the delay's and
/// the hold's included. Fills the rest of the build state but movieFile. With useCaptured, the
/// same calls also build the movie in memory, which useCaptured gets before writeMovie. A
/// failure throws and ends it there; writeMovie's as a FileWriteError for movieFile.
void RunMovieCalls(movielib::MovieLibrary& library, const std::string& movieFile,
                   const BuildSettings& settings, BuildState& state, engine::Random& random,
                   int32_t jitterSize, const CapturedMovieUse& useCaptured = {});

/// The frames of the movie that a build of text with these settings would capture: the
/// delay's and the choreography's as shown (a written movie adds the hold's). Makes no movie
/// and draws from no generator of the build's.
int64_t TimedFrameCount(const std::string& text, const BuildSettings& settings,
                        const engine::TextFont& font, int32_t jitterSize);

/// Runs a build whose save dialog was accepted with chosenPath: text is the edit field's text
/// in UTF-8. Hands the captured movie to services.useCaptured where there is one, then writes
/// the movie and the embed page and opens the page. A failure throws
/// (MovieLibraryError, ...; FileWriteError, naming the file, when the movie or the page cannot
/// be written) and ends the build at that step; what was done before stays done.
void BuildMovie(const std::string& chosenPath, const std::string& text,
                const BuildSettings& settings, BuildState& state, BuildServices& services);

/// The error box's text for a failure's message: "." appended when the message's last
/// character sorts after ".".
std::string ErrorBoxText(const std::string& message);

}  // namespace vq::app
