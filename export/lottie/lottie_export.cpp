/*
 * Writes the movie's Lottie JSON to path, naming the animation after the file name without its
 * extension, and replaces the file whole.
 */
#include "export/lottie/lottie_export.h"

#include "export/lottie/lottie_document.h"
#include "io/path_parts.h"
#include "io/replace_file.h"

namespace vq::exports::lottie {

void WriteLottie(const model::Movie& movie, const ExportOptions& options, const std::string& path,
                 const ExportProgress& progress) {
  const std::string name = io::WithoutExtension(io::FileNamePart(path));
  io::ReplaceFile(path, LottieDocument(movie, options, name, progress));
}

}  // namespace vq::exports::lottie
