#pragma once
// make's style of the text: --outline, --shadow, --box and --gradient, with their sizes.

#include "engine/text_style.h"

namespace CLI {
class App;
}

namespace vq::app {

/// Adds --outline RRGGBB[AA] with --outline-width PX, --shadow RRGGBB[AA] with --shadow-offset
/// DX,DY and --shadow-blur PX, --box RRGGBB[AA] with --box-padding PX and --box-radius PX, and
/// --gradient TOP,BOTTOM; a size needs its colour's option. A colour that is not RRGGBB or
/// RRGGBBAA, or a size that is not a whole number of pixels from 0 to
/// engine::kMaxStylePixels, is a usage error.
void DefineStyleOptions(CLI::App& app, engine::TextStyle& style);

}  // namespace vq::app
