#pragma once
// The SVG family of exports, as rows of the table of formats.

#include "export/export_format.h"

namespace exports::svg {

/// The movie as a standalone SVG document at path.
void WriteSvg(const model::Movie& movie, const ExportOptions& options, const std::string& path,
              const ExportProgress& progress);

/// The page at path, and beside it the standalone SVG its code to copy links to: the same
/// name with the extension ".svg". The SVG is written first, so a page never links to a
/// file that is missing.
void WriteHtmlPage(const model::Movie& movie, const ExportOptions& options, const std::string& path,
                   const ExportProgress& progress);

/// Where WriteHtmlPage puts the standalone SVG of the page at pagePath.
std::string SvgPathBesidePage(const std::string& pagePath);

}  // namespace exports::svg
