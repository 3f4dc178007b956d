#pragma once
// The page that plays the movie in a browser with no plug-in: the movie as an inline SVG,
// then, as text to copy, the code that shows the standalone SVG written beside it, or its
// still for those who ask for less motion.

#include <string>

namespace vq::exports::svg {

/// The standalone SVG files the page's code links to.
struct PageSvgFiles {
  std::string animated;
  std::string still;  // the last frame, with no motion
};

/// The page, in UTF-8. svgDocument is the movie's SVG document; files the paths of the
/// standalone copies, whose file names the code to copy links to; width and height their
/// shown size; movieText (UTF-8) the words the picture spells, its alternative text. Names
/// keep their characters, with the markup characters escaped.
std::string HtmlPage(const std::string& svgDocument, const PageSvgFiles& files, long width,
                     long height, const std::string& movieText);

}  // namespace vq::exports::svg
