#pragma once
// The SVG family of exports, as rows of the table of formats.

#include "export/export_format.h"
#include "export/svg/html_page.h"

#include <string>
#include <vector>

namespace vq::exports::svg {

/// The movie as a standalone SVG document at path.
void WriteSvg(const model::Movie& movie, const ExportOptions& options, const std::string& path,
              const ExportProgress& progress);

/// The page at path, and beside it the standalone SVG files its code to copy links to
/// (SvgFilesBesidePage). Every file is made in memory before the first is written, so a
/// cancelled or failed making writes nothing; each is then written whole or not at all, the
/// page last, so a page never links to a file that is missing.
void WriteHtmlPage(const model::Movie& movie, const ExportOptions& options, const std::string& path,
                   const ExportProgress& progress);

/// Where WriteHtmlPage puts the standalone SVG files of the page at pagePath: the same name
/// with the extension ".svg", and with "-still.svg" for the still.
PageSvgFiles SvgFilesBesidePage(const std::string& pagePath);

/// The files WriteHtmlPage writes beside the page at pagePath, in the order it writes them.
std::vector<std::string> FilesBesidePage(const std::string& pagePath);

}  // namespace vq::exports::svg
