#include "export/svg/html_page.h"

#include "io/path_parts.h"
#include "page/html_text.h"

namespace vq::exports::svg {
namespace {

constexpr page::PageCharset kUtf8 = page::PageCharset::kUtf8;

/// A link as a srcset holds it: blanks and commas would split the list, so they are encoded.
std::string SrcsetLink(const std::string& fileName) {
  std::string link;
  for (char c : page::PageLink(fileName, kUtf8)) {
    if (c == ' ') {
      link += "%20";
    } else if (c == ',') {
      link += "%2C";
    } else {
      link += c;
    }
  }
  return link;
}

}  // namespace

std::string HtmlPage(const std::string& svgDocument, const PageSvgFiles& files, long width,
                     long height, const std::string& movieText) {
  const std::string fileName = io::FileNamePart(files.animated);
  const std::string title = page::PageValue(io::WithoutExtension(fileName), kUtf8);
  // The code is shown, not run, so its own escapes are escaped once more, line by line.
  const std::string lines[] = {"<picture>",
                               "  <source media=\"(prefers-reduced-motion: reduce)\" srcset=\"" +
                                   SrcsetLink(io::FileNamePart(files.still)) + "\">",
                               "  <img src=\"" + page::PageLink(fileName, kUtf8) + "\" width=\"" +
                                   std::to_string(width) + "\" height=\"" + std::to_string(height) +
                                   "\" alt=\"" + page::PageValue(movieText, kUtf8) + "\">",
                               "</picture>"};
  std::string page;
  page.reserve(svgDocument.size() + 1024);
  page += "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>";
  page += title;
  page += "</title>\n</head>\n<body>\n";
  page += svgDocument;
  page += "<p>Here is the HTML needed to add this movie to your web page.<br>\n";
  page += "Copy it and paste it in your web page and upload the two .svg files.</p>\n<pre>";
  for (const std::string& line : lines) page += page::HtmlEscape(line) + "\n";
  page += "</pre>\n</body>\n</html>\n";
  return page;
}

}  // namespace vq::exports::svg
