/*
 * Turns a TextFit into a warning naming both pixel sizes and the sides where the text overflows
 * the movie, or an empty string when it fits.
 */
#include "engine/text_fit.h"

namespace vq::engine {

std::string TextFitWarning(const TextFit& fit) {
  if (fit.fits()) return {};
  // 523 x 37 text in a 300 x 150 movie gives wider only, so "wider".
  const bool wider = fit.textWidth > fit.movieWidth, taller = fit.textHeight > fit.movieHeight;
  const char* how = wider && taller ? "wider and taller" : wider ? "wider" : "taller";
  return "the text (" + std::to_string(fit.textWidth) + " x " + std::to_string(fit.textHeight) +
         " pixels) is " + how + " than the movie (" + std::to_string(fit.movieWidth) + " x " +
         std::to_string(fit.movieHeight) + " pixels)";
}

}  // namespace vq::engine
