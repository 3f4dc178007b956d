#pragma once
// dotLottie (.lottie): the Lottie animation in a ZIP archive with a manifest that names it.

#include "export/export_format.h"

#include <string>

namespace vq::exports::lottie {

/// The animation's id in the archive: the file's stem with every character but ASCII letters,
/// digits, "-" and "_" made "_"; "animation" for an empty one. Readers take it as a file name
/// in a folder of the archive.
std::string AnimationId(const std::string& stem);

/// The movie as a .lottie file at path: "manifest.json" (version 1, the generator and the one
/// animation, which loops when options.loop says so) and "animations/ID.json", the document
/// WriteLottie writes.
void WriteDotLottie(const model::Movie& movie, const ExportOptions& options,
                    const std::string& path, const ExportProgress& progress);

}  // namespace vq::exports::lottie
