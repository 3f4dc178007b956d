// The raster and video library's entry: each format draws the movie's frames with the renderer
// and hands them to its encoder.
#include "export/raster_module.h"
#include "export/apng/apng_format.h"
#include "export/frames/movie_animation.h"
#include "export/gif/gif_format.h"
#include "export/video/video_formats.h"
#include "export/webp/webp_format.h"

namespace vq::exports {
namespace {

// Each exporter builds the movie's frames with MovieAnimation and hands them to that format's
// writer. Only the MP4 one passes false as MovieAnimation's third argument; every other format
// passes true.
void ExportGif(const model::Movie& movie, const ExportOptions& options, const std::string& path,
               const ExportProgress& progress) {
  WriteGif(MovieAnimation(movie, options, true), path, progress);
}

void ExportWebp(const model::Movie& movie, const ExportOptions& options, const std::string& path,
                const ExportProgress& progress) {
  // Of these formats, only WebP reads options.lossy.
  WriteWebp(MovieAnimation(movie, options, true), options.lossy, path, progress);
}

void ExportApng(const model::Movie& movie, const ExportOptions& options, const std::string& path,
                const ExportProgress& progress) {
  WriteApng(MovieAnimation(movie, options, true), path, progress);
}

void ExportMp4(const model::Movie& movie, const ExportOptions& options, const std::string& path,
               const ExportProgress& progress) {
  WriteMp4(MovieAnimation(movie, options, false), path, progress);
}

void ExportWebm(const model::Movie& movie, const ExportOptions& options, const std::string& path,
                const ExportProgress& progress) {
  WriteWebm(MovieAnimation(movie, options, true), path, progress);
}

// The table is filled by position, so its order must match RasterExports' fields (gif, webp, apng,
// mp4, webm); a swapped pair would send one format's export to another's writer.
constexpr RasterExports kExports{ExportGif, ExportWebp, ExportApng, ExportMp4, ExportWebm};

}  // namespace
}  // namespace vq::exports

// extern "C" keeps the name unmangled so that dlsym finds it as kRasterEntry, and default
// visibility exports it from the library. The pointer it returns is to a static table that the
// loader keeps for the rest of the process.
extern "C" __attribute__((visibility("default"))) const vq::exports::RasterExports*
vqRasterExports() {
  return &vq::exports::kExports;
}
