#include "export/svg/styled_glyph.h"

#include "export/decimal.h"
#include "export/style_colors.h"
#include "export/svg/svg_path.h"

namespace vq::exports::svg {
namespace {

constexpr double kUnitsPerPixel = 64;

std::string Pixels(long units) { return Decimal(units / kUnitsPerPixel, 6); }

std::string OpacityAttribute(const char* name, uint8_t alpha) {
  if (alpha == 255) return "";
  return std::string(" ") + name + "=\"" + Decimal(alpha / 255.0, 4) + "\"";
}

/// A Gaussian blur of standard deviation blur / 2 over the glyph's area, widened by three
/// deviations so that no blurred edge is cut off.
std::string BlurFilter(const std::string& id, const model::Shape& shape, long blur) {
  const DrawnBounds b = GlyphBoundsOf(shape).value_or(DrawnBounds{});
  const long margin = (3 * blur + 1) / 2;
  return "<filter id=\"" + id + "\" filterUnits=\"userSpaceOnUse\" x=\"" + Pixels(b.left - margin) +
         "\" y=\"" + Pixels(b.top - margin) + "\" width=\"" +
         Pixels(b.right - b.left + 2 * margin) + "\" height=\"" +
         Pixels(b.bottom - b.top + 2 * margin) + "\"><feGaussianBlur stdDeviation=\"" +
         Decimal(blur / 2.0 / kUnitsPerPixel, 6) + "\"/></filter>\n";
}

}  // namespace

std::string StyledShapeDefinitions(size_t index, const model::Shape& shape) {
  const std::string n = std::to_string(index);
  const model::GlyphStyle& style = shape.style;
  // Outlines keep their 1/64 pixel integers; one scale turns them to pixels. Strokes, stops
  // and the gradient's extent are given in the same units, inside it.
  std::string out = "<g id=\"g" + n + "\" transform=\"scale(.015625)\">";
  if (!shape.outline.elements.empty()) {
    out += "<path fill-rule=\"evenodd\" d=\"" + ContourPathData(shape.outline) + "\"/>";
  }
  if (!shape.outline.bars.empty()) out += "<path d=\"" + BarPathData(shape.outline) + "\"/>";
  out += "</g>\n";
  if (style.shadow && style.shadow->blur > 0) {
    out += BlurFilter("f" + n, shape, style.shadow->blur);
  }
  out += "<g id=\"s" + n + "\"";
  if (style.outline) {
    // A centred stroke of twice the width, under the fill: the width shows outside the glyph.
    out += " stroke-width=\"" + std::to_string(2 * style.outline->width) +
           "\" stroke-linejoin=\"round\" stroke-linecap=\"round\"";
  }
  out += ">";
  if (style.shadow) {
    // The shadow's fill and outline as one picture, then made translucent as a whole.
    out += "<use href=\"#g" + n + "\" fill=\"currentColor\"";
    if (style.outline) out += " stroke=\"currentColor\"";
    out += " transform=\"translate(" + Pixels(style.shadow->dx) + ' ' + Pixels(style.shadow->dy) +
           ")\"" + OpacityAttribute("opacity", style.shadow->color.a);
    if (style.shadow->blur > 0) out += " filter=\"url(#f" + n + ")\"";
    out += "/>";
  }
  if (style.outline) {
    out += "<use href=\"#g" + n + "\" fill=\"none\"" +
           OpacityAttribute("stroke-opacity", style.outline->color.a) + "/>";
  }
  out += "<use href=\"#g" + n + "\"";
  if (style.outline) out += " stroke=\"none\"";
  if (!style.gradient) out += OpacityAttribute("fill-opacity", shape.color.a);
  out += "/></g>\n";
  return out;
}

std::string GradientDefinition(const std::string& id, const model::Gradient& gradient,
                               model::Rgb top, model::Rgb bottom) {
  const auto stop = [](const char* offset, model::Rgb color, uint8_t alpha) {
    return std::string("<stop") + offset + " stop-color=\"" + HexColor(color) + "\"" +
           OpacityAttribute("stop-opacity", alpha) + "/>";
  };
  return "<linearGradient id=\"" + id + "\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"" +
         std::to_string(gradient.topY) + "\" x2=\"0\" y2=\"" + std::to_string(gradient.bottomY) +
         "\">" + stop("", top, gradient.top.a) + stop(" offset=\"1\"", bottom, gradient.bottom.a) +
         "</linearGradient>\n";
}

}  // namespace vq::exports::svg
