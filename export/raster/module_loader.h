#pragma once
// The raster and video formats' exporters, reached in their library (raster_module.h), which
// is loaded on the first such export.

#include "export/export_format.h"

namespace vq::exports {

/// The exporter the library exports as entry (a RasterFormat's), the library loaded on first
/// use. A library or an entry that cannot be loaded throws with the loader's reason, and the
/// next call tries again.
ExportFunction LoadedExporter(const char* entry);

/// The library's reader of every raster and video file it writes (kSimilarityEntry), loaded
/// as LoadedExporter loads an exporter.
SimilarityFunction LoadedSimilarity();

}  // namespace vq::exports
