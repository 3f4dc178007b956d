#include "export/raster/module_loader.h"

#include "export/raster/raster_module.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace vq::exports {
namespace {

[[noreturn]] void CannotLoad(const char* what) {
  const char* reason = dlerror();
  throw std::runtime_error(std::string("the raster and video exports cannot be loaded (") +
                           (reason ? reason : what) + ")");
}

// Opened on the first raster or video export and kept for the rest of the process: the
// encoders' threads and exit handlers may outlive an export. A library that cannot be
// opened fails that export, and the next one tries again.
void* Module() {
  static void* const module = [] {
    // Found through the run path of the program (or of the window's module) that calls.
    void* opened = dlopen(kRasterModule, RTLD_NOW | RTLD_LOCAL);
    if (opened == nullptr) CannotLoad(kRasterModule);
    return opened;
  }();
  return module;
}

}  // namespace

ExportFunction LoadedExporter(const char* entry) {
  const auto exporter = reinterpret_cast<ExportFunction>(dlsym(Module(), entry));
  if (exporter == nullptr) CannotLoad(entry);
  return exporter;
}

SimilarityFunction LoadedSimilarity() {
  const auto similarity = reinterpret_cast<SimilarityFunction>(dlsym(Module(), kSimilarityEntry));
  if (similarity == nullptr) CannotLoad(kSimilarityEntry);
  return similarity;
}

}  // namespace vq::exports
