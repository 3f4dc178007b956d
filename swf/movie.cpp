/*
 * Turns character creations, placements and frame closes into encoded SWF tags kept in one growing
 * body buffer, then wraps that body in a compressed file. MakeCharacter shares one shape per
 * distinct glyph key. Place keeps only the latest placement of each character in the open frame.
 * ShowFrame turns those pending placements into shape definitions and PlaceObject tags, in
 * first-placed order, ahead of the ShowFrame tag. A failure while closing a frame rolls the body
 * back to the last closed frame and marks the movie broken, after which every call but
 * SetBackground refuses. Finish closes a pending frame and passes head, body and tail to
 * CompressMovie.
 */
#include "swf/movie.h"

#include "swf/movie_file.h"
#include "swf/tag_writer.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace swf {
namespace {

// Version 8 is the first with FileAttributes and is played by every current player.
constexpr uint8_t kSwfVersion = 8;

// 1.0 in 16.16 fixed point, that is 65536.
constexpr Fixed16 kOne = 1 << 16;

// A shape is drawn at its first character's scale when that is a uniform shrink to no less
// than a quarter: finer twips than the player can show are lost, nothing visible.
ShapeScale ScaleToDraw(const Matrix& first) {
  // Only equal scales from 16384 to 65536 qualify. For example, scaleX = scaleY = 32768 draws the
  // shape at half size, while a stretch, a scale above 1 or one below 1/4 leaves the outline
  // unscaled at {1, 1}.
  if (first.scaleX != first.scaleY || first.scaleX < kOne / 4 || first.scaleX > kOne) return {};
  // For example, 32768 / 65536 gives 0.5.
  const double scale = static_cast<double>(first.scaleX) / kOne;
  return {scale, scale};
}

// Rounds and clamps to the twip limits, so a term enlarged by a small divisor stays within the
// encodable range.
Fixed16 Divide(Fixed16 term, double by) {
  const double value = std::round(term / by);
  return static_cast<Fixed16>(std::clamp<double>(value, kMinTwips, kMaxTwips));
}

// The matrix that shows a shape drawn at a scale as the call's matrix shows the outline.
Matrix InShapeUnits(const Matrix& matrix, ShapeScale drawn) {
  // Terms that multiply the shape's x (scaleX, rotateSkew0) are divided by drawn.x, and those on y
  // by drawn.y. The translation is kept. For example, with a shape drawn at 0.5, a matrix scale of
  // 32768 becomes 65536, the identity, and 16384 becomes 32768.
  Matrix result = matrix;
  result.scaleX = Divide(matrix.scaleX, drawn.x);
  result.rotateSkew0 = Divide(matrix.rotateSkew0, drawn.x);
  result.rotateSkew1 = Divide(matrix.rotateSkew1, drawn.y);
  result.scaleY = Divide(matrix.scaleY, drawn.y);
  return result;
}

}  // namespace

void Movie::CheckWhole() const {
  if (broken_) {
    throw MovieError("the movie is incomplete after an earlier failure (start a new one)");
  }
}

int32_t Movie::MakeCharacter(const GlyphKey& key) {
  CheckWhole();
  // The check comes before the push, so ids stay within 1..65535 and can serve as depths.
  if (characters_.size() >= static_cast<std::size_t>(kMaxCharacters)) {
    throw MovieError("too many characters for one movie (at most " +
                     std::to_string(kMaxCharacters) + ")");
  }
  // A key is looked up once. Its result, including -1 for a glyph that draws nothing, is cached,
  // so LoadGlyph runs only for a key's first character.
  auto found = shapeOfGlyph_.find(key);
  if (found == shapeOfGlyph_.end()) {
    std::optional<fonts::GlyphOutline> outline = LoadGlyph(key);
    int index = -1;
    if (outline) {
      // Shape ids are the index plus one, so the first shape is id 1. Nothing is encoded until the
      // shape is first placed.
      index = static_cast<int>(shapes_.size());
      shapes_.push_back({static_cast<CharacterId>(index + 1), key.color, std::move(*outline), {}});
    }
    found = shapeOfGlyph_.emplace(key, index).first;
  }
  // A new character has neither a shown nor a pending placement. Its id is its 1-based position in
  // characters_.
  characters_.push_back({found->second, std::nullopt, std::nullopt});
  return static_cast<int32_t>(characters_.size());
}

void Movie::Place(int32_t id, const Placement& placement) {
  CheckWhole();
  if (id < 1 || static_cast<std::size_t>(id) > characters_.size()) {
    throw MovieError("no character with id " + std::to_string(id));
  }
  Character& character = characters_[static_cast<std::size_t>(id - 1)];
  if (character.shape < 0) return;  // nothing to show, nothing to write
  // Only the first Place in a frame appends the id, so changed_ holds each id once, in first-call
  // order. Later calls just overwrite next.
  if (!character.next) changed_.push_back(id);
  character.next = placement;
}

void Movie::ShowFrame() {
  CheckWhole();
  if (frameCount_ >= kMaxFrames) {
    throw MovieError("too many frames for one movie (at most " + std::to_string(kMaxFrames) + ")");
  }
  // The body size at the last closed frame, restored if any tag below throws.
  const std::size_t closedBody = body_.size();
  try {
    // Pending changes precede the ShowFrame tag, so they take effect in this frame.
    for (int32_t id : changed_) WriteChange(id, characters_[static_cast<std::size_t>(id - 1)]);
    changed_.clear();
    WriteTag(body_, swf::ShowFrame{});
  } catch (...) {
    // The pending placements written so far were already reset, so the movie can no longer match
    // the calls.
    body_.resize(closedBody);  // no half-written tag stays
    broken_ = true;
    throw;
  }
  // Counted only once the frame's tags are all in the body.
  ++frameCount_;
}

void Movie::WriteShape(Shape& shape, const Matrix& firstMatrix) {
  const ShapeScale scale = ScaleToDraw(firstMatrix);
  std::optional<DefineShape> definition = ShapeFromOutline(shape.outline, shape.color, scale);
  // ShapeFromOutline gives id 0, so the id chosen in MakeCharacter is set here.
  definition->id = shape.id;
  WriteTag(body_, *definition);
  // The outline is dropped once encoded. The written scale marks the shape as defined and is the
  // divisor for every later matrix.
  shape.outline = {};
  shape.written = scale;
}

void Movie::WriteChange(int32_t id, Character& character) {
  // The pending placement is copied and cleared before any tag is written.
  const Placement next = *character.next;
  character.next.reset();
  // A placement equal to the one the display list holds writes no tag.
  if (character.shown == next) return;
  Shape& shape = shapes_[static_cast<std::size_t>(character.shape)];
  // The definition goes into the same frame, just before the first PlaceObject that uses it.
  if (!shape.written) WriteShape(shape, next.matrix);
  const Matrix matrix = InShapeUnits(next.matrix, *shape.written);

  PlaceObject place;
  place.depth = static_cast<Depth>(id);
  // A first showing carries the character id and omits an identity matrix and a neutral colour
  // transform.
  if (!character.shown) {
    place.characterId = shape.id;
    if (matrix != Matrix{}) place.matrix = matrix;
    if (next.colorTransform != ColorTransform{}) place.colorTransform = next.colorTransform;
  } else {
    // A move sends only the parts that differ from what is shown. Matrices are compared before
    // conversion to shape units.
    place.isMove = true;
    if (character.shown->matrix != next.matrix) place.matrix = matrix;
    if (character.shown->colorTransform != next.colorTransform) {
      place.colorTransform = next.colorTransform;
    }
  }
  WriteTag(body_, place);
  character.shown = next;
}

std::vector<uint8_t> Movie::Finish(int32_t width, int32_t height, int32_t frameRate) {
  CheckWhole();
  // Closes a frame with pending changes, and gives a movie without frames its one frame.
  if (!changed_.empty() || frameCount_ == 0) ShowFrame();
  std::vector<uint8_t> head;
  WriteTag(head, FileAttributes{});
  if (background_) WriteTag(head, SetBackgroundColor{*background_});
  std::vector<uint8_t> tail;
  WriteTag(tail, End{});
  // The stage runs from 0 to the clamped width and height in twips. frameCount_ fits 16 bits
  // because ShowFrame stops at kMaxFrames.
  const MovieHeader header{kSwfVersion,
                           {Twips{0}, StageLength(width), Twips{0}, StageLength(height)},
                           FrameRate8_8(frameRate),
                           static_cast<uint16_t>(frameCount_)};
  return CompressMovie(header, {head, body_, tail});
}

}  // namespace swf
