#pragma once
// Everything one run of make was asked for, as its options read.

#include "app/build_settings.h"
#include "app/make_exports.h"
#include "app/make_frames.h"
#include "app/presets/preset_table.h"
#include "engine/text_font.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vq::app {

struct MakeOptions {
  std::string text = "Your Text";  // UTF-8; its line breaks start new lines
  std::string output;              // -o as given; none: no movie and no page
  std::string effect = "Explode";
  BuildSettings settings;
  engine::TextFont font;
  bool fit = false;  // the font size brought down until the text fits the movie
  std::optional<uint32_t> seed;
  std::string tracePath;
  bool open = false;
  FramesOptions frames;
  MakeExports exports;
  const presets::Preset* preset = nullptr;  // a target's limits over the rest; none: as asked
};

}  // namespace vq::app
