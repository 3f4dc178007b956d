#pragma once
// Telegram's animated sticker (.tgs): the Lottie animation marked as a sticker and gzipped.

#include "export/export_format.h"

namespace vq::exports::lottie {

/// What Telegram takes: a stage of 512 x 512 pixels, at most 60 frames per second and 3
/// seconds. Its cap on the file's bytes is left to the size budget of every export.
inline constexpr ExportLimits kTelegramStickerLimits = {
    .exactStage = {512, 512}, .maxFramesPerSecond = 60, .maxSeconds = 3};

/// The movie as a .tgs file at path: the Lottie document of WriteLottie with the member
/// "tgs": 1 first, gzipped. Our characters are shape layers, so it has none of the text
/// layers, masks or expressions a sticker may not have.
void WriteTelegramSticker(const model::Movie& movie, const ExportOptions& options,
                          const std::string& path, const ExportProgress& progress);

}  // namespace vq::exports::lottie
