// The raster and video library's entries: one exporter per encoder, exported by the name the
// format's row gives (raster_formats.h), each an ExportFunction. Each draws the movie's frames
// with the renderer and hands them to its encoder. One more entry reads any of their files
// back, to tell how close it came to the frames.
#include "export/raster/apng/apng_format.h"
#include "export/raster/frames/movie_animation.h"
#include "export/raster/gif/gif_format.h"
#include "export/raster/readback/movie_similarity.h"
#include "export/raster/video/video_formats.h"
#include "export/raster/webp/webp_format.h"

namespace vq::exports {
extern "C" {

[[gnu::visibility("default")]] void vqExportGif(const model::Movie& movie,
                                                const ExportOptions& options,
                                                const std::string& path,
                                                const ExportProgress& progress) {
  WriteGif(MovieAnimation(movie, options, true), path, progress);
}

[[gnu::visibility("default")]] void vqExportWebp(const model::Movie& movie,
                                                 const ExportOptions& options,
                                                 const std::string& path,
                                                 const ExportProgress& progress) {
  WriteWebp(MovieAnimation(movie, options, true), options.lossy, path, progress);
}

[[gnu::visibility("default")]] void vqExportApng(const model::Movie& movie,
                                                 const ExportOptions& options,
                                                 const std::string& path,
                                                 const ExportProgress& progress) {
  WriteApng(MovieAnimation(movie, options, true), path, progress);
}

[[gnu::visibility("default")]] void vqExportMp4(const model::Movie& movie,
                                                const ExportOptions& options,
                                                const std::string& path,
                                                const ExportProgress& progress) {
  WriteMp4(MovieAnimation(movie, options, false), path, progress);
}

[[gnu::visibility("default")]] void vqExportWebm(const model::Movie& movie,
                                                 const ExportOptions& options,
                                                 const std::string& path,
                                                 const ExportProgress& progress) {
  WriteWebm(MovieAnimation(movie, options, true), path, progress);
}

[[gnu::visibility("default")]] void vqExportMov(const model::Movie& movie,
                                                const ExportOptions& options,
                                                const std::string& path,
                                                const ExportProgress& progress) {
  WriteMov(MovieAnimation(movie, options, true), path, progress);
}

// Every file of the library's formats read back (kSimilarityEntry).
[[gnu::visibility("default")]] double vqMovieSsim(const model::Movie& movie,
                                                  const ExportOptions& options,
                                                  const std::string& path) {
  return MovieSsim(movie, options, path);
}

}  // extern "C"
}  // namespace vq::exports
