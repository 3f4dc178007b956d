#pragma once
// make's colour options: RRGGBB for the movie's colours, RRGGBB or RRGGBBAA for the style's.

#include "model/units.h"

#include <cstdint>
#include <functional>
#include <string>

namespace CLI {
class App;
}

namespace vq::app {

/// Reads "RRGGBB" or "#RRGGBB" into a 0x00BBGGRR colour; an error message, or empty.
std::string ParseColor(const std::string& text, uint32_t& color);

/// Reads "RRGGBB" or "RRGGBBAA", "#" before them allowed, into color (alpha 255 when it is
/// left out); an error message, or empty.
std::string ParseRgba(const std::string& text, model::Rgba& color);

/// An option that takes a colour RRGGBB into color.
void AddColorOption(CLI::App& app, const std::string& name, uint32_t& color,
                    const std::string& description);

/// An option that takes a colour RRGGBB or RRGGBBAA and hands it to use.
void AddRgbaOption(CLI::App& app, const std::string& name,
                   std::function<void(const model::Rgba&)> use, const std::string& description);

}  // namespace vq::app
