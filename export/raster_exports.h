#pragma once
// The raster and video formats as rows of the table of formats: each draws the movie's
// frames with the renderer and hands them to its encoder.

#include "export/export_format.h"

namespace exports {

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

}  // namespace exports
