#pragma once
// The SWF records and tags this writer produces, as plain data. Optional parts are optionals:
// the encoder derives each presence flag from its field, so a flag never disagrees with it.

#include "export/swf/twips.h"

#include <array>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace vq::exports::swf {

// The movie's own units, as the records hold them. Identity scale and no rotation are left out
// of a matrix record.
using model::ColorTransform;
using model::Fixed16;
using model::Fixed8;
using model::Matrix;
using model::Rgb;
using model::Rgba;

struct Rect {
  Twips xMin, xMax, yMin, yMax;
  bool operator==(const Rect&) const = default;
};

/// A gradient's colour at one point of its 0..255 ratio range.
struct GradientStop {
  uint8_t ratio = 0;
  Rgba color;
  bool operator==(const GradientStop&) const = default;
};

/// A linear gradient fill along the x axis of the gradient square (-16384 to 16384 twips), which
/// the matrix maps onto the shape; beyond the square the end colours hold.
struct LinearGradient {
  Matrix matrix;
  std::vector<GradientStop> stops;
  bool operator==(const LinearGradient&) const = default;
};

using FillStyle = std::variant<Rgba, LinearGradient>;

/// A stroke centred on its edges, with round caps and joins.
struct LineStyle {
  uint16_t width = 0;  // twips
  Rgba color;
  bool operator==(const LineStyle&) const = default;
};

/// Shape records: a style change (move, style selection, new styles), a straight or a curved
/// edge.
struct StyleChange {
  struct MoveTo {
    Twips x, y;  // from the shape's origin, not from the pen
    bool operator==(const MoveTo&) const = default;
  };
  std::optional<MoveTo> moveTo;
  std::optional<uint32_t> fillStyle0;  // 1-based index, 0 for no fill
  std::optional<uint32_t> fillStyle1;
  std::optional<uint32_t> lineStyle;  // 1-based index, 0 for no line
  // Styles in place of the shape's: what the records after this one draw lies over what the
  // records before it drew, and selects from these alone. The selections of this same record
  // are written before them, so select the new styles in the next record.
  struct NewStyles {
    std::vector<FillStyle> fillStyles;
    std::vector<LineStyle> lineStyles;
    bool operator==(const NewStyles&) const = default;
  };
  std::optional<NewStyles> newStyles;
  bool operator==(const StyleChange&) const = default;
};
struct StraightEdge {
  Twips dx, dy;
  bool operator==(const StraightEdge&) const = default;
};
struct CurvedEdge {
  Twips controlDx, controlDy, anchorDx, anchorDy;
  bool operator==(const CurvedEdge&) const = default;
};
using ShapeRecord = std::variant<StyleChange, StraightEdge, CurvedEdge>;

/// Marks the movie as one for the timeline player with no scripting or network access.
struct FileAttributes {};

struct SetBackgroundColor {
  Rgb color;
};

/// A shape. Written as DefineShape4 (lines with their caps and joins) when it has line
/// styles, else as DefineShape3 (colours with alpha) when it has new styles, a gradient or a
/// colour that is not opaque, else as DefineShape.
struct DefineShape {
  CharacterId id = 0;
  Rect bounds;      // the strokes included
  Rect edgeBounds;  // the edges alone: written where the shape has line styles
  std::vector<FillStyle> fillStyles;
  std::vector<LineStyle> lineStyles;
  std::vector<ShapeRecord> records;
};

/// PlaceObject2: puts a character at a depth or changes the one standing there.
struct PlaceObject {
  Depth depth = 0;
  bool isMove = false;
  std::optional<CharacterId> characterId;
  std::optional<Matrix> matrix;
  std::optional<ColorTransform> colorTransform;
  // The matrix's translation in at least this many bits: a width the movie's placements share
  // keeps their bytes alike, which the compression finds again.
  int translateBits = 0;
  // Widens the translation, where a field can hold it, so that its first value ends on a byte
  // boundary: the second then has whole bytes of its own, which repeat when it does.
  bool alignTranslation = false;
};

struct ShowFrame {};
struct End {};

using Tag =
    std::variant<FileAttributes, SetBackgroundColor, DefineShape, PlaceObject, ShowFrame, End>;

}  // namespace vq::exports::swf
