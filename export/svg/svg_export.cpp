/*
 * Writes the movie as one standalone SVG file, or as an HTML page with an animated SVG and a still
 * SVG beside it. WriteHtmlPage builds every string before it writes anything, so progress and
 * cancellation come first. It then replaces the still, then the animated document, and the page
 * last.
 */
#include "export/svg/svg_export.h"

#include "export/svg/svg_document.h"
#include "io/path_parts.h"
#include "io/replace_file.h"

namespace vq::exports::svg {
namespace {

constexpr const char* kXmlDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

}  // namespace

void WriteSvg(const model::Movie& movie, const ExportOptions& options, const std::string& path,
              const ExportProgress& progress) {
  io::ReplaceFile(path, kXmlDeclaration + SvgDocument(movie, options, progress));
}

void WriteHtmlPage(const model::Movie& movie, const ExportOptions& options, const std::string& path,
                   const ExportProgress& progress) {
  const PageSvgFiles files = SvgFilesBesidePage(path);
  // Both SVG names come from the page's name without its extension, so a page path can coincide
  // with one of them; writing would then replace the page with an SVG.
  if (files.animated == path || files.still == path) {
    throw std::runtime_error("the page and its SVG would be the same file");
  }
  const std::string document = SvgDocument(movie, options, progress);
  const std::string still = kXmlDeclaration + SvgStill(movie, options);
  const ShownSize size = ShownSizeOf(movie, options.scale);
  const std::string page = HtmlPage(document, files, size.width, size.height, movie.text);
  io::ReplaceFile(files.still, still);
  io::ReplaceFile(files.animated, kXmlDeclaration + document);
  io::ReplaceFile(path, page);
}

PageSvgFiles SvgFilesBesidePage(const std::string& pagePath) {
  const std::string stem = io::WithoutExtension(pagePath);
  return {stem + ".svg", stem + "-still.svg"};
}

std::vector<std::string> FilesBesidePage(const std::string& pagePath) {
  const PageSvgFiles files = SvgFilesBesidePage(pagePath);
  return {files.still, files.animated};
}

}  // namespace vq::exports::svg
