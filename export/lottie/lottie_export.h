#pragma once
// The Lottie export, as a row of the table of formats.

#include "export/export_format.h"

namespace vq::exports::lottie {

/// The movie as a Lottie JSON file at path, named after the file.
void WriteLottie(const model::Movie& movie, const ExportOptions& options, const std::string& path,
                 const ExportProgress& progress);

}  // namespace vq::exports::lottie
