#pragma once
// Whether the text, laid out on its one line, fits the movie.

#include "engine/text_font.h"

#include <cstdint>
#include <string>

struct TextFit {
  int32_t textWidth = 0;  // pixels, as the layout measures the line
  int32_t textHeight = 0;
  bool wider = false;  // than the movie: the line's ends are cut off
  bool taller = false;

  bool fits() const { return !wider && !taller; }
};

/// Measures movieText (Windows-1252) in its font against a movie of width x height pixels.
/// An empty text fits any movie.
TextFit FitOfText(const std::string& movieText, const TextFont& font, int32_t width,
                  int32_t height);

/// What to tell the user when the text does not fit, or "" when it does:
/// "the text (523 x 37 pixels) is wider than the movie (300 x 150 pixels)".
std::string TextFitWarning(const TextFit& fit, int32_t width, int32_t height);
