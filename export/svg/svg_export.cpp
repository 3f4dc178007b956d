#include "export/svg/svg_export.h"

#include "export/svg/html_page.h"
#include "export/svg/svg_document.h"
#include "io/path_parts.h"
#include "io/replace_file.h"

namespace exports::svg {

void WriteSvg(const model::Movie& movie, const ExportOptions& options, const std::string& path,
              const ExportProgress& progress) {
  vq::ReplaceFile(path, std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") +
                            SvgDocument(movie, options, progress));
}

void WriteHtmlPage(const model::Movie& movie, const ExportOptions& options, const std::string& path,
                   const ExportProgress& progress) {
  const std::string svgPath = SvgPathBesidePage(path);
  if (svgPath == path) throw std::runtime_error("the page and its SVG would be the same file");
  const std::string document = SvgDocument(movie, options, progress);
  vq::ReplaceFile(svgPath, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + document);
  const ShownSize size = ShownSizeOf(movie, options.scale);
  vq::ReplaceFile(path, HtmlPage(document, svgPath, size.width, size.height));
}

std::string SvgPathBesidePage(const std::string& pagePath) {
  return vq::WithoutExtension(pagePath) + ".svg";
}

}  // namespace exports::svg
