#pragma once
// The page that plays the movie in a browser with no plug-in: the movie as an inline SVG,
// then, as text to copy, the <img> code that shows the standalone SVG written beside it.

#include <string>

namespace exports::svg {

/// The page. svgDocument is the movie's SVG document; svgPath the path of its standalone
/// copy, whose file name the code to copy links to; width and height its shown size. Names
/// are escaped as the embed page escapes them, the page being Windows-1252 text.
std::string HtmlPage(const std::string& svgDocument, const std::string& svgPath, long width,
                     long height);

}  // namespace exports::svg
