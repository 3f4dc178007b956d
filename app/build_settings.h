#pragma once
// The settings a build reads from the window's controls.

#include "app/movie_timing.h"
#include "engine/line_options.h"
#include "engine/text_style.h"

#include <cstdint>
#include <string_view>

namespace vq::app {

/// A snapshot of the controls when a build starts. Spin-field values are unclamped.
struct BuildSettings {
  int32_t frameRate = 25;
  int32_t width = 300;
  int32_t height = 150;
  uint32_t bkcolor = 0x00FFFFFF;  // 0x00BBGGRR
  bool loop = true;
  int32_t effectIndex = 0;
  MovieTiming timing = {};      // left as it is, the effect's own frames
  engine::LineOptions lines{};  // alignment, spacing and wrapping of the text's lines
  engine::TextStyle style{};    // outline, shadow, box and gradient; none: plain glyphs
};

/// A spin field's value: its text as a signed 32-bit integer, leading blanks and one sign
/// accepted; anything else, or a number beyond 32 bits, reads as 0. No range is applied.
int32_t ReadSpinField(std::string_view text);

/// Red, green and blue bytes of a 0x00BBGGRR colour.
inline int32_t RedOf(uint32_t color) { return static_cast<int32_t>(color & 0xFF); }
inline int32_t GreenOf(uint32_t color) { return static_cast<int32_t>((color >> 8) & 0xFF); }
inline int32_t BlueOf(uint32_t color) { return static_cast<int32_t>((color >> 16) & 0xFF); }

}  // namespace vq::app
