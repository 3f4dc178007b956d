#include "engine/text_fit.h"

#include "fonts/text_metrics.h"

TextFit FitOfText(const std::string& movieText, const TextFont& font, int32_t width,
                  int32_t height) {
  if (movieText.empty()) return {};
  const fonts::TextExtent extent =
      fonts::MeasureTextExtent({font.name, font.size, font.bold, font.italic}, movieText);
  return {extent.width, extent.height, extent.width > width, extent.height > height};
}

std::string TextFitWarning(const TextFit& fit, int32_t width, int32_t height) {
  if (fit.fits()) return {};
  const char* how = fit.wider && fit.taller ? "wider and taller" : fit.wider ? "wider" : "taller";
  return "the text (" + std::to_string(fit.textWidth) + " x " + std::to_string(fit.textHeight) +
         " pixels) is " + how + " than the movie (" + std::to_string(width) + " x " +
         std::to_string(height) + " pixels)";
}
