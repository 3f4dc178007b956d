#pragma once
// One export written, under its size cap when it has one: the same for make and the window.

#include "export/export_format.h"
#include "model/movie.h"

#include <optional>
#include <string>

namespace vq::app {

/// Writes movie to path in format, whole or not at all. With options.maxBytes, at the best
/// quality level whose file fits, and returns what was chosen as a line for the user:
/// "a.webp: WebP quality 40, 11,810 bytes under the cap of 12,000, SSIM 0.9995". Without a cap,
/// returns nothing. Throws what the format's writer throws, and exports::budget::CapNotMet
/// when no level fits.
std::optional<std::string> WriteExport(const exports::ExportFormat& format,
                                       const model::Movie& movie,
                                       const exports::ExportOptions& options,
                                       const std::string& path,
                                       const exports::ExportProgress& progress);

}  // namespace vq::app
