#pragma once
// The font of the movie's text.

#include <cstdint>
#include <string>

namespace vq::engine {

/// The desktop's symbolic window-text colour; its low bytes read red 8, green 0, blue 0.
inline constexpr uint32_t kWindowTextColor = 0x80000008;

/// A font as the font dialog gives it: family, size in points, style and colour. The colour
/// holds red in its lowest byte, then green, then blue (0x00BBGGRR).
struct TextFont {
  std::string name = "Arial";
  int32_t size = 24;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeout = false;
  uint32_t color = kWindowTextColor;

  bool operator==(const TextFont&) const = default;
};

}  // namespace vq::engine
