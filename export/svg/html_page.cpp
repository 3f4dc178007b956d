#include "export/svg/html_page.h"

#include "io/path_parts.h"
#include "page/html_text.h"

namespace exports::svg {

std::string HtmlPage(const std::string& svgDocument, const std::string& svgPath, long width,
                     long height) {
  const std::string fileName = vq::FileNamePart(svgPath);
  const std::string title = PageValue(vq::WithoutExtension(fileName));
  // The code is shown, not run, so its own escapes are escaped once more.
  const std::string code = "<img src=\"" + PageLink(fileName) + "\" width=\"" +
                           std::to_string(width) + "\" height=\"" + std::to_string(height) +
                           "\" alt=\"" + title + "\">";
  std::string page;
  page.reserve(svgDocument.size() + 1024);
  page += "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"windows-1252\">\n<title>";
  page += title;
  page += "</title>\n</head>\n<body>\n";
  page += svgDocument;
  page += "<p>Here is the HTML needed to add this movie to your web page.<br>\n";
  page += "Copy it and paste it in your web page and upload the .svg file.</p>\n<pre>";
  page += HtmlEscape(code);
  page += "</pre>\n</body>\n</html>\n";
  return page;
}

}  // namespace exports::svg
