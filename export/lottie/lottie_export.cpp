#include "export/lottie/lottie_export.h"

#include "export/lottie/lottie_document.h"
#include "io/path_parts.h"
#include "io/replace_file.h"

namespace exports::lottie {

void WriteLottie(const model::Movie& movie, const ExportOptions& options, const std::string& path,
                 const ExportProgress& progress) {
  const std::string name = vq::WithoutExtension(vq::FileNamePart(path));
  vq::ReplaceFile(path, LottieDocument(movie, options, name, progress));
}

}  // namespace exports::lottie
