#include "export/raster_exports.h"

#include "export/raster_module.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace vq::exports {
namespace {

// Opened on the first raster or video export and kept for the rest of the process: the
// encoders' threads and exit handlers may outlive an export. A library that cannot be
// opened fails that export, and the next one tries again.
const RasterExports& Loaded() {
  static const RasterExports* const exports = [] {
    // Found through the run path of the program (or of the window's module) that calls.
    void* module = dlopen(kRasterModule, RTLD_NOW | RTLD_LOCAL);
    const auto entry =
        module ? reinterpret_cast<RasterEntry>(dlsym(module, kRasterEntry)) : RasterEntry{};
    if (!entry) {
      const char* reason = dlerror();
      throw std::runtime_error(std::string("the raster and video exports cannot be loaded (") +
                               (reason ? reason : kRasterEntry) + ")");
    }
    return entry();
  }();
  return *exports;
}

}  // namespace

void ExportGif(const model::Movie& movie, const ExportOptions& options, const std::string& path,
               const ExportProgress& progress) {
  Loaded().gif(movie, options, path, progress);
}

void ExportWebp(const model::Movie& movie, const ExportOptions& options, const std::string& path,
                const ExportProgress& progress) {
  Loaded().webp(movie, options, path, progress);
}

void ExportApng(const model::Movie& movie, const ExportOptions& options, const std::string& path,
                const ExportProgress& progress) {
  Loaded().apng(movie, options, path, progress);
}

void ExportMp4(const model::Movie& movie, const ExportOptions& options, const std::string& path,
               const ExportProgress& progress) {
  Loaded().mp4(movie, options, path, progress);
}

void ExportWebm(const model::Movie& movie, const ExportOptions& options, const std::string& path,
                const ExportProgress& progress) {
  Loaded().webm(movie, options, path, progress);
}

}  // namespace vq::exports
