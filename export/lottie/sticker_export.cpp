#include "export/lottie/sticker_export.h"

#include "export/lottie/gzip.h"
#include "export/lottie/lottie_document.h"
#include "io/path_parts.h"
#include "io/replace_file.h"

namespace vq::exports::lottie {

void WriteTelegramSticker(const model::Movie& movie, const ExportOptions& options,
                          const std::string& path, const ExportProgress& progress) {
  const std::string name = io::WithoutExtension(io::FileNamePart(path));
  // Telegram takes no solid layers.
  const std::string document =
      LottieDocument(movie, options, name, progress, BackgroundLayer::kShape);
  // The document is one object: the mark goes in as its first member.
  io::ReplaceFile(path, Gzipped("{\"tgs\":1," + document.substr(1)));
}

}  // namespace vq::exports::lottie
