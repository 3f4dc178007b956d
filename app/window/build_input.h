#pragma once
// What a build started now would read from the window: the text, the settings, the font and
// the random generator's state.

#include "app/build_settings.h"
#include "engine/effects.h"  // kDefaultJitterSize
#include "engine/random.h"
#include "engine/text_font.h"

#include <cstdint>
#include <string>

namespace vq::window {

struct BuildInput {
  std::string text;  // UTF-8, as typed
  app::BuildSettings settings;
  engine::TextFont font;
  engine::Random
      random;  // a copy of the window's generator: previewing never advances the original
  int32_t jitterSize = engine::kDefaultJitterSize;
};

}  // namespace vq::window
