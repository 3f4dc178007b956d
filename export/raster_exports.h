#pragma once
// The raster and video formats as rows of the table of formats. Each hands the movie to the
// raster and video library, which it loads on first use; a library that cannot be loaded
// fails the export with the loader's reason.

#include "export/export_format.h"

namespace vq::exports {

void ExportGif(const model::Movie& movie, const ExportOptions& options, const std::string& path,
               const ExportProgress& progress);
void ExportWebp(const model::Movie& movie, const ExportOptions& options, const std::string& path,
                const ExportProgress& progress);
void ExportApng(const model::Movie& movie, const ExportOptions& options, const std::string& path,
                const ExportProgress& progress);
void ExportMp4(const model::Movie& movie, const ExportOptions& options, const std::string& path,
               const ExportProgress& progress);
void ExportWebm(const model::Movie& movie, const ExportOptions& options, const std::string& path,
                const ExportProgress& progress);

}  // namespace vq::exports
