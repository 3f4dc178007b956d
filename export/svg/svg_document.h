#pragma once
// The movie as one SVG document that plays by itself: each glyph shape defined once, each
// character a <use> of it whose placement, colour and visibility SMIL animations switch
// frame by frame. No script, nothing fetched.

#include "export/export_format.h"
#include "model/movie.h"

#include <string>

namespace vq::exports::svg {

/// The document, from "<svg" to "</svg>" and a line break; its size is the stage's times
/// options.scale, its picture the stage. A movie with text has it as the document's title
/// and accessible name. Progress is told as characters are written, in frames' worth; throws
/// ExportCancelled when it says stop.
std::string SvgDocument(const model::Movie& movie, const ExportOptions& options,
                        const ExportProgress& progress);

/// The same document standing still on the frame where the text reads most fully, by the sum
/// of the characters' opacity: the last frame where none beats it, else the first of the
/// fullest. For those who ask for less motion. The hold and the loop mean nothing to it.
std::string SvgStill(const model::Movie& movie, const ExportOptions& options);

/// The stage's width and height times the scale, in whole pixels (at least 1), as the
/// document's size attributes and a page's <img> give them.
struct ShownSize {
  long width = 1, height = 1;
};
ShownSize ShownSizeOf(const model::Movie& movie, double scale);

}  // namespace vq::exports::svg
