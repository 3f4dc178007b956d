#include "export/swf/swf_encoder.h"

#include "export/swf/glyph_shape.h"
#include "export/swf/movie_file.h"
#include "export/swf/tag_writer.h"
#include "model/call_units.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

namespace swf {
namespace {

// Version 8 is the first with FileAttributes and is played by every current player.
constexpr uint8_t kSwfVersion = 8;

constexpr Fixed16 kOne = 1 << 16;

// A shape is drawn at its first character's scale when that is a uniform shrink to no less
// than a quarter: finer twips than the player can show are lost, nothing visible.
ShapeScale ScaleToDraw(const Matrix& first) {
  if (first.scaleX != first.scaleY || first.scaleX < kOne / 4 || first.scaleX > kOne) return {};
  const double scale = static_cast<double>(first.scaleX) / kOne;
  return {scale, scale};
}

Fixed16 Divide(Fixed16 term, double by) {
  const double value = std::round(term / by);
  return static_cast<Fixed16>(std::clamp<double>(value, model::kMinTwips, model::kMaxTwips));
}

// The matrix that shows a shape drawn at a scale as the model's matrix shows the outline.
Matrix InShapeUnits(const Matrix& matrix, ShapeScale drawn) {
  Matrix result = matrix;
  result.scaleX = Divide(matrix.scaleX, drawn.x);
  result.rotateSkew0 = Divide(matrix.rotateSkew0, drawn.x);
  result.rotateSkew1 = Divide(matrix.rotateSkew1, drawn.y);
  result.scaleY = Divide(matrix.scaleY, drawn.y);
  return result;
}

void CheckLimit(std::size_t count, const char* what) {
  if (count > std::numeric_limits<uint16_t>::max()) {
    throw std::length_error(std::string("too many ") + what + " for one movie (at most 65535)");
  }
}

// Writes the frames' tags, keeping what the player's display list holds.
class FrameWriter {
 public:
  FrameWriter(const model::Movie& movie, std::vector<uint8_t>& out)
      : movie_(movie), out_(out), shown_(movie.characters.size()), written_(movie.shapes.size()) {}

  void Write(const model::PlacementChange& change) {
    if (change.character < 1 || change.character > movie_.characters.size()) {
      throw std::out_of_range("a placement of character " + std::to_string(change.character) +
                              ", which the movie does not have");
    }
    const std::optional<uint32_t> shape = movie_.characters[change.character - 1].shape;
    std::optional<model::Placement>& shown = shown_[change.character - 1];
    const model::Placement& next = change.placement;
    if (!shape || shown == next) return;
    const std::optional<ShapeScale> drawn = Define(*shape, next.matrix);
    if (!drawn) return;  // an outline that draws nothing
    const Matrix matrix = InShapeUnits(next.matrix, *drawn);

    PlaceObject place;
    place.depth = static_cast<Depth>(change.character);
    if (!shown) {
      place.characterId = static_cast<CharacterId>(*shape + 1);
      if (matrix != Matrix{}) place.matrix = matrix;
      if (next.colorTransform != ColorTransform{}) place.colorTransform = next.colorTransform;
    } else {
      place.isMove = true;
      if (shown->matrix != next.matrix) place.matrix = matrix;
      if (shown->colorTransform != next.colorTransform) place.colorTransform = next.colorTransform;
    }
    WriteTag(out_, place);
    shown = next;
  }

 private:
  // Defines a shape the first time a character shows it, at that character's scale; the scale
  // it was drawn at, or nothing for an outline that draws nothing.
  std::optional<ShapeScale> Define(uint32_t index, const Matrix& firstMatrix) {
    Written& written = written_[index];
    if (!written.done) {
      written.done = true;
      const model::Shape& shape = movie_.shapes[index];
      const ShapeScale scale = ScaleToDraw(firstMatrix);
      std::optional<DefineShape> definition = ShapeFromOutline(shape.outline, shape.color, scale);
      if (definition) {
        definition->id = static_cast<CharacterId>(index + 1);
        WriteTag(out_, *definition);
        written.scale = scale;
      }
    }
    return written.scale;
  }

  struct Written {
    bool done = false;
    std::optional<ShapeScale> scale;  // none: nothing to draw
  };

  const model::Movie& movie_;
  std::vector<uint8_t>& out_;
  std::vector<std::optional<model::Placement>> shown_;  // by character, from 1
  std::vector<Written> written_;                        // by shape
};

}  // namespace

std::vector<uint8_t> EncodeMovie(const model::Movie& movie) {
  CheckLimit(movie.characters.size(), "characters");
  CheckLimit(movie.shapes.size(), "shapes");
  CheckLimit(std::max<std::size_t>(movie.frames.size(), 1), "frames");

  const MovieHeader header{kSwfVersion,
                           {Twips{0}, movie.width, Twips{0}, movie.height},
                           movie.frameRate8_8,
                           static_cast<uint16_t>(std::max<std::size_t>(movie.frames.size(), 1))};
  // One buffer from the header to the End tag: a long movie's tags are not copied again.
  std::vector<uint8_t> out = StartMovie(header);
  WriteTag(out, FileAttributes{});
  if (movie.background) WriteTag(out, SetBackgroundColor{*movie.background});
  FrameWriter frames(movie, out);
  for (const model::Frame& frame : movie.frames) {
    for (const model::PlacementChange& change : frame.changes) frames.Write(change);
    WriteTag(out, swf::ShowFrame{});
  }
  if (movie.frames.empty()) WriteTag(out, swf::ShowFrame{});
  WriteTag(out, End{});
  return CompressMovie(header, out);
}

}  // namespace swf
