/*
 * Builds a movie from text. RunMovieCalls sends the movie library's calls through a
 * HeldFramesLibrary that adds the delay's and the hold's frames. When a captured movie is wanted,
 * the calls also go through a tee into an in-memory model that gets the delay but no hold. The
 * effect's choreography is played frame by frame by ActionPlayback, or, when the timing retimes
 * it, by RetimedPlayback, sized from a dry run counted with FrameCounter. TimedFrameCount counts
 * the same frames using NoLibrary and makes no movie, and BuildMovie records the text and path,
 * runs the calls, then writes the embed page.
 */
#include "app/build_movie.h"

#include "app/capture_movie.h"
#include "app/effect_table.h"
#include "app/write_step.h"
#include "engine/glyphs.h"
#include "engine/held_frames.h"
#include "engine/retimed_playback.h"
#include "engine/style_calls.h"
#include "io/path_parts.h"
#include "movielib/model_library.h"
#include "movielib/tee_library.h"
#include "page/embed_page.h"

#include <new>
#include <stdexcept>

namespace vq::app {

std::string MovieFileFor(const std::string& chosenPath) {
  // Example: "out/clip.mp4" gives "out/clip.swf".
  return io::WithoutExtension(chosenPath) + ".swf";
}

void ActionPlayback::Add(const engine::CharAction& action) {
  // Shows frames until the counter reaches the action's frame: at counter 2, an action at frame 5
  // first shows three frames. An action at or before the counter plays at once into the open
  // frame.
  while (frameCounter_ < action.frame) {
    library_.showFrame();
    ++frameCounter_;
  }
  player_.PlayAction(action);
}

void ActionPlayback::Finish(int32_t frameCount) {
  // Pads with shown frames up to frameCount; a counter already there or past it adds none.
  while (frameCounter_ < frameCount) {
    library_.showFrame();
    ++frameCounter_;
  }
}

namespace {

const EffectEntry& EffectOf(const BuildSettings& settings) {
  // The index is checked at both ends before the cast to size_t, so a negative index cannot wrap
  // around into a huge one.
  if (settings.effectIndex < 0 || settings.effectIndex >= static_cast<int32_t>(kEffects.size())) {
    throw std::invalid_argument("there is no effect " + std::to_string(settings.effectIndex));
  }
  return kEffects[static_cast<size_t>(settings.effectIndex)];
}

// The effect's choreography for a laid-out text, its draws from random.
engine::Choreography ChoreographyOf(const EffectEntry& effect, const engine::TextLayout& layout,
                                    engine::Random& random, int32_t jitterSize) {
  const engine::EffectContext context{.charCount = layout.charCount,
                                      .originX = layout.originX,
                                      .originY = layout.originY,
                                      .random = &random,
                                      .jitterSize = jitterSize,
                                      .readingOrder = layout.readingOrder,
                                      .lines = layout.lines};
  // The effect is held by reference and the context by value. The context carries a pointer to
  // random, so random must outlive every play of the choreography. Nothing is drawn until the
  // choreography is played.
  return {.effect = [&effect,
                     context](engine::ActionSink& actions) { effect.generate(context, actions); },
          .leadInFrames = effect.restBefore ? kLeadInFrames : 0,
          .restAfter = effect.restAfter};
}

// Counts a choreography's frames and plays nothing.
class FrameCounter : public engine::Playback {
 public:
  void Add(const engine::CharAction&) override {}
  void Finish(int32_t) override {}
};

// The frames of the effect's own choreography, from a copy of random.
int32_t OwnFrames(const EffectEntry& effect, const engine::TextLayout& layout,
                  engine::Random random, int32_t jitterSize) {
  // random is a copy, so counting draws the same values a real play would from that state, without
  // advancing the caller's generator.
  FrameCounter counter;
  return engine::PlayChoreography(ChoreographyOf(effect, layout, random, jitterSize), layout,
                                  counter);
}

// The frames the choreography is shown in.
int32_t ShownFrames(const MovieTiming& timing, int32_t frameRate, int32_t ownFrames) {
  // Without a duration, the choreography is shown in its own frames; with one, it is shown in the
  // frames that duration lasts at frameRate.
  if (!timing.durationSeconds) return ownFrames;
  return static_cast<int32_t>(FramesLasting(*timing.durationSeconds, frameRate));
}

// Hands out shape ids and keeps nothing: the glyph pass for a count of frames.
class NoLibrary : public movielib::MovieLibrary {
 public:
  void createMovie(int32_t) override {}
  void setBkColor(int32_t, int32_t, int32_t) override {}
  void setGlyphStyle(int32_t, const int32_t*) override {}
  int32_t makeShape(const std::string&, int32_t, int32_t, const int32_t*) override {
    // Ids count up from 1, so each shape still gets an id of its own while nothing is kept.
    return ++shapes_;
  }
  void transformObject(int32_t, int32_t, const movielib::TxfmBlock&) override {}
  void showFrame() override {}
  void writeMovie(const std::string&, int32_t, int32_t, int32_t, int32_t) override {}

 private:
  int32_t shapes_ = 0;
};

}  // namespace

void RunMovieCalls(movielib::MovieLibrary& library, const std::string& movieFile,
                   const BuildSettings& settings, BuildState& state, engine::Random& random,
                   int32_t jitterSize, const CapturedMovieUse& useCaptured) {
  const EffectEntry& effect = EffectOf(settings);
  const MovieTiming& timing = settings.timing;
  // An unusable timing is refused before any library call is made.
  if (const std::string refused = TimingRefusal(timing, settings.frameRate); !refused.empty()) {
    throw std::invalid_argument(refused);
  }
  const auto delayFrames =
      static_cast<int32_t>(FramesLasting(timing.delaySeconds, settings.frameRate));
  // held wraps the real library and adds the delay's frames before the choreography and the hold's
  // frames after it.
  engine::HeldFramesLibrary held(
      library, delayFrames,
      static_cast<int32_t>(FramesLasting(timing.holdSeconds, settings.frameRate)));
  // The captured movie takes the same calls but not the hold, which its users show as time.
  movielib::ModelLibrary model;
  engine::HeldFramesLibrary unheldModel(model, delayFrames, 0);
  // The tee passes each call to both the held library and the model; it is used only when a
  // captured movie is wanted.
  movielib::TeeLibrary heldAndCaptured(held, unheldModel);
  movielib::MovieLibrary& calls =
      useCaptured ? static_cast<movielib::MovieLibrary&>(heldAndCaptured) : held;
  calls.createMovie(settings.frameRate);
  calls.setBkColor(RedOf(settings.bkcolor), GreenOf(settings.bkcolor), BlueOf(settings.bkcolor));
  engine::MakeGlyphShapes(calls, state.movieText, state.textFont, settings.width, settings.height,
                          state.layout, settings.lines, settings.style);
  engine::PlaceLineBoxes(calls, state.layout.boxes);

  // Each action is played as the effect makes it: a long text's actions are never all held.
  const engine::Choreography choreography =
      ChoreographyOf(effect, state.layout, random, jitterSize);
  if (timing.Retimes()) {
    // OwnFrames runs before the real play, from a copy of random in the same state, so its count
    // matches the frames the real play makes. RetimedPlayback gets that count, the shown frames
    // and the timing's ease.
    const int32_t own = OwnFrames(effect, state.layout, random, jitterSize);
    engine::RetimedPlayback playback(
        calls, state.layout, {own, ShownFrames(timing, settings.frameRate, own), timing.ease});
    engine::PlayChoreography(choreography, state.layout, playback);
  } else {
    ActionPlayback playback(calls, state.layout);
    engine::PlayChoreography(choreography, state.layout, playback);
  }
  if (useCaptured) {
    // Gives the model the same closing writeMovie call that the held library gets below, before
    // CapturedMovieOf reads the model; the captured movie is handed over before the movie file is
    // written.
    unheldModel.writeMovie(std::string(), settings.width, settings.height, settings.frameRate, 0);
    useCaptured(CapturedMovieOf(model, state.movieText));
  }
  WriteStep(movieFile, [&] {
    held.writeMovie(movieFile, settings.width, settings.height, settings.frameRate, 0);
  });
}

int64_t TimedFrameCount(const std::string& text, const BuildSettings& settings,
                        const engine::TextFont& font, int32_t jitterSize) {
  const MovieTiming& timing = settings.timing;
  // Counts the delay plus the choreography as shown; the hold is never added.
  const int64_t frames = FramesLasting(timing.delaySeconds, settings.frameRate);
  if (timing.durationSeconds) {
    return frames + FramesLasting(*timing.durationSeconds, settings.frameRate);
  }
  // Without a duration, the text is laid out into NoLibrary only to count the choreography's
  // frames, using a fresh Random rather than the build's generator.
  NoLibrary none;
  engine::TextLayout layout;
  engine::MakeGlyphShapes(none, text, font, settings.width, settings.height, layout,
                          settings.lines);
  return frames + OwnFrames(EffectOf(settings), layout, engine::Random{}, jitterSize);
}

void BuildMovie(const std::string& chosenPath, const std::string& text,
                const BuildSettings& settings, BuildState& state, BuildServices& services) {
  try {
    // Called first for its throw, so an unknown effect fails before state.movieFile or
    // state.movieText change.
    EffectOf(settings);  // an unknown effect changes nothing
    state.movieFile = MovieFileFor(chosenPath);
    state.movieText = text;
    RunMovieCalls(services.library, state.movieFile, settings, state, services.random,
                  services.jitterSize, services.useCaptured);
    // Reached only after the movie's calls and write have succeeded, since a failure above throws
    // past it.
    WriteStep(page::EmbedPagePath(state.movieFile), [&] {
      page::WriteEmbedPage(state.movieFile, settings.width, settings.height, settings.loop,
                           services.opener);
    });
  } catch (const std::bad_alloc&) {
    // The run-time's own words, not the allocator's type name.
    throw std::runtime_error("Out of memory");
  }
}

std::string ErrorBoxText(const std::string& message) {
  // Example: "Disk full" ends in "l", which sorts after ".", so it becomes "Disk full."; "Done."
  // and "(x)" stay as they are. Bytes are compared unsigned, so a message whose last byte is a
  // UTF-8 byte above 0x7F also gets a ".".
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
  return message;
}

}  // namespace vq::app
