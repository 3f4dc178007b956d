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

/// Shape records: a style change (move and fill selection), a straight or a curved edge.
struct StyleChange {
  struct MoveTo {
    Twips x, y;  // from the shape's origin, not from the pen
    bool operator==(const MoveTo&) const = default;
  };
  std::optional<MoveTo> moveTo;
  std::optional<uint32_t> fillStyle0;  // 1-based index, 0 for no fill
  std::optional<uint32_t> fillStyle1;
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

/// A filled shape with solid fill styles and no lines. Written as DefineShape when every fill
/// is opaque, else as DefineShape3 (colours with alpha).
struct DefineShape {
  CharacterId id = 0;
  Rect bounds;
  std::vector<Rgba> fillStyles;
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
