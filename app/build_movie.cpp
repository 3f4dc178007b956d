#include "app/build_movie.h"

#include "app/effect_table.h"
#include "app/write_step.h"
#include "engine/glyphs.h"
#include "io/path_parts.h"
#include "page/embed_page.h"

#include <new>
#include <stdexcept>

std::string MovieFileFor(const std::string& chosenPath) {
  return vq::WithoutExtension(chosenPath) + ".swf";
}

void ActionPlayback::Add(const CharAction& action) {
  while (frameCounter_ < action.frame) {
    library_.showFrame();
    ++frameCounter_;
  }
  player_.PlayAction(action);
}

namespace {

const EffectEntry& EffectOf(const BuildSettings& settings) {
  if (settings.effectIndex < 0 || settings.effectIndex >= static_cast<int32_t>(kEffects.size())) {
    throw std::invalid_argument("there is no effect " + std::to_string(settings.effectIndex));
  }
  return kEffects[static_cast<size_t>(settings.effectIndex)];
}

}  // namespace

void RunMovieCalls(MovieLibrary& library, const std::string& movieFile,
                   const BuildSettings& settings, BuildState& state, Random& random,
                   int32_t jitterSize) {
  const EffectEntry& effect = EffectOf(settings);
  library.createMovie(settings.frameRate);
  library.setBkColor(RedOf(settings.bkcolor), GreenOf(settings.bkcolor), BlueOf(settings.bkcolor));
  MakeGlyphShapes(library, state.movieText, state.textFont, settings.width, settings.height,
                  state.layout, settings.lines);

  if (effect.restBefore) {
    PlaceAtRest(library, state.layout);
    for (int i = 0; i < kLeadInFrames; ++i) library.showFrame();
  }
  // Each action is played as the effect makes it: a long text's actions are never all held.
  const EffectContext context{.charCount = state.layout.charCount,
                              .originX = state.layout.originX,
                              .originY = state.layout.originY,
                              .random = &random,
                              .jitterSize = jitterSize,
                              .readingOrder = state.layout.readingOrder,
                              .lines = state.layout.lines};
  ActionPlayback playback(library, state.layout);
  effect.generate(context, playback);
  if (effect.restAfter) {
    library.showFrame();
    PlaceAtRest(library, state.layout);
  }
  library.showFrame();  // the closing frame
  WriteStep(movieFile, [&] {
    library.writeMovie(movieFile, settings.width, settings.height, settings.frameRate, 0);
  });
}

void BuildMovie(const std::string& chosenPath, const std::string& text,
                const BuildSettings& settings, BuildState& state, BuildServices& services) {
  try {
    EffectOf(settings);  // an unknown effect changes nothing
    state.movieFile = MovieFileFor(chosenPath);
    state.movieText = text;
    RunMovieCalls(services.library, state.movieFile, settings, state, services.random,
                  services.jitterSize);
    WriteStep(EmbedPagePath(state.movieFile), [&] {
      WriteEmbedPage(state.movieFile, settings.width, settings.height, settings.loop,
                     services.opener);
    });
  } catch (const std::bad_alloc&) {
    // The run-time's own words, not the allocator's type name.
    throw std::runtime_error("Out of memory");
  }
}

std::string ErrorBoxText(const std::string& message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
  return message;
}
