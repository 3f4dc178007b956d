#pragma once
// The movie as a Lottie animation: each glyph shape a precomposition, each character a layer
// that shows one, its position, scale, rotation and opacity held from frame to frame.

#include "export/export_format.h"
#include "model/movie.h"

#include <string>

namespace vq::exports::lottie {

/// How the stage's background is drawn: a solid layer, or a shape layer of one rectangle for
/// players that take no solids (Telegram's stickers).
enum class BackgroundLayer { kSolid, kShape };

/// The animation's JSON text, streamed as it is made. `name` is the animation's name (any
/// bytes: what is not UTF-8 is replaced). Lottie players scale and loop on their own, so
/// options.scale and options.loop are theirs to choose; the hold lengthens the last frame.
std::string LottieDocument(const model::Movie& movie, const ExportOptions& options,
                           const std::string& name, const ExportProgress& progress,
                           BackgroundLayer background = BackgroundLayer::kSolid);

}  // namespace vq::exports::lottie
