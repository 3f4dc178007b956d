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
#include <utility>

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

// The tags before the first frame's: the header's frame fields, FileAttributes and the
// background. They are known only when the file is made, so the body leaves room for them at
// its start and they are written right-aligned into it: the body is compressed where it lies.
constexpr std::size_t kRoomBeforeFrames = 17 + 2 + 2 + 6 + 5;

// Translations in one width shared by the movie's placements keep their bytes alike for the
// compression, and usually make a smaller file; for some movies the fewest bits per tag do.
// Both are written until the frames after the first (which defines the shapes and places every
// character anew, unlike the rest) hold this much, and the one that compresses smaller goes on.
constexpr std::size_t kTrialBytes = 1024 * 1024;

}  // namespace

// Writes the frames' tags, keeping what the player's display list holds.
class MovieEncoder::FrameWriter {
 public:
  explicit FrameWriter(const model::Movie& movie)
      : movie_(movie), body_(kRoomBeforeFrames), fewestBits_(kRoomBeforeFrames) {}

  void Write(const model::PlacementChange& change) {
    if (change.character < 1 || change.character > movie_.characters.size()) {
      throw std::out_of_range("a placement of character " + std::to_string(change.character) +
                              ", which the movie does not have");
    }
    if (shown_.size() < movie_.characters.size()) shown_.resize(movie_.characters.size());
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
    frame_.push_back(place);
    if (placedIn_.size() < shown_.size()) placedIn_.resize(shown_.size());
    if (placedIn_[change.character - 1] == frameCount_ + 1) depthAgain_ = true;
    placedIn_[change.character - 1] = frameCount_ + 1;
    shown = next;
  }

  void EndFrame() {
    // Placements on different depths do not depend on each other's order: those at the same
    // height go together, where their translations' second halves and all that follows them
    // (the colour transform, the next tag's start) are alike. A depth placed twice keeps its
    // order.
    if (!depthAgain_) {
      std::stable_sort(
          frame_.begin(), frame_.end(),
          [](const PlaceObject& a, const PlaceObject& b) { return Height(a) < Height(b); });
    }
    for (PlaceObject& place : frame_) WritePlacement(place);
    frame_.clear();
    depthAgain_ = false;
    WriteAll(swf::ShowFrame{});
    ++frameCount_;
    if (frameCount_ == 1) trialFrom_ = {body_.size(), fewestBits_.size()};
    if (packing_ == Packing::kTrying && body_.size() - trialFrom_.first >= kTrialBytes) {
      const MovieHeader header = Header();
      const auto tried = [&](const std::vector<uint8_t>& body, std::size_t from) {
        return CompressMovie(header, std::span<const uint8_t>(body).subspan(from)).size();
      };
      const bool fewestBitsWin =
          tried(fewestBits_, trialFrom_.second) < tried(body_, trialFrom_.first);
      if (fewestBitsWin) body_.swap(fewestBits_);
      packing_ = fewestBitsWin ? Packing::kFewestBits : Packing::kSharedWidth;
      std::vector<uint8_t>().swap(fewestBits_);
    }
  }

  std::vector<uint8_t> File() {
    CheckLimit(movie_.characters.size(), "characters");
    CheckLimit(movie_.shapes.size(), "shapes");
    CheckLimit(std::max<std::size_t>(frameCount_, 1), "frames");
    const MovieHeader header = Header();
    std::vector<uint8_t> file = FileOf(body_, header);
    if (packing_ == Packing::kTrying) {
      std::vector<uint8_t> other = FileOf(fewestBits_, header);
      if (other.size() < file.size()) return other;
    }
    return file;
  }

 private:
  enum class Packing { kTrying, kSharedWidth, kFewestBits };

  static int64_t Height(const PlaceObject& place) {
    return place.matrix ? place.matrix->translateY.value : std::numeric_limits<int64_t>::min();
  }

  void WritePlacement(PlaceObject& place) {
    if (packing_ == Packing::kTrying) WriteTag(fewestBits_, place);
    if (packing_ == Packing::kFewestBits) WriteTag(body_, place);
    if (packing_ != Packing::kFewestBits) {
      if (place.matrix) {
        // The widest translation so far: the width soon stops growing.
        translateBits_ = std::max({translateBits_, CountSbits(place.matrix->translateX.value),
                                   CountSbits(place.matrix->translateY.value)});
        place.translateBits = translateBits_;
        place.alignTranslation = true;
      }
      WriteTag(body_, place);
    }
  }

  MovieHeader Header() const {
    return {kSwfVersion,
            {Twips{0}, movie_.width, Twips{0}, movie_.height},
            movie_.frameRate8_8,
            static_cast<uint16_t>(std::max<std::size_t>(frameCount_, 1))};
  }

  // The compressed file of a body: the tags before the frames written into the room left for
  // them, the closing tags added for this file only, as more frames may follow.
  std::vector<uint8_t> FileOf(std::vector<uint8_t>& body, const MovieHeader& header) const {
    std::vector<uint8_t> start = StartMovie(header);
    WriteTag(start, FileAttributes{});
    if (movie_.background) WriteTag(start, SetBackgroundColor{*movie_.background});
    if (start.size() > kRoomBeforeFrames) throw std::logic_error("no room for the movie's start");
    const std::size_t from = kRoomBeforeFrames - start.size();
    std::copy(start.begin(), start.end(), body.begin() + static_cast<std::ptrdiff_t>(from));

    const std::size_t framesEnd = body.size();
    if (frameCount_ == 0) WriteTag(body, swf::ShowFrame{});
    WriteTag(body, End{});
    try {
      std::vector<uint8_t> file =
          CompressMovie(header, std::span<const uint8_t>(body).subspan(from));
      body.resize(framesEnd);
      return file;
    } catch (...) {
      body.resize(framesEnd);
      throw;
    }
  }

  // A tag whose bytes are the same in either packing.
  void WriteAll(const Tag& tag) {
    WriteTag(body_, tag);
    if (packing_ == Packing::kTrying) WriteTag(fewestBits_, tag);
  }

  // Defines a shape the first time a character shows it, at that character's scale; the scale
  // it was drawn at, or nothing for an outline that draws nothing.
  std::optional<ShapeScale> Define(uint32_t index, const Matrix& firstMatrix) {
    if (written_.size() < movie_.shapes.size()) written_.resize(movie_.shapes.size());
    Written& written = written_[index];
    if (!written.done) {
      written.done = true;
      const model::Shape& shape = movie_.shapes[index];
      const ShapeScale scale = ScaleToDraw(firstMatrix);
      std::optional<DefineShape> definition = ShapeFromOutline(shape.outline, shape.color, scale);
      if (definition) {
        definition->id = static_cast<CharacterId>(index + 1);
        WriteAll(*definition);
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
  // Room for the tags before the frames, then the frames' tags: translations in a shared
  // width, or once the trial has chosen them, in the fewest bits per tag.
  std::vector<uint8_t> body_;
  std::vector<uint8_t> fewestBits_;  // while trying: the same tags in the fewest bits per tag
  Packing packing_ = Packing::kTrying;
  std::pair<std::size_t, std::size_t> trialFrom_;  // body_'s and fewestBits_'s first frame ends
  int translateBits_ = 0;                          // the widest translation written so far
  std::size_t frameCount_ = 0;
  std::vector<std::optional<model::Placement>> shown_;  // by character, from 1
  std::vector<PlaceObject> frame_;                      // the open frame's placements
  std::vector<std::size_t> placedIn_;  // by character: the frame it was last placed in, from 1
  bool depthAgain_ = false;            // a character placed twice in the open frame
  std::vector<Written> written_;       // by shape
};

MovieEncoder::MovieEncoder(const model::Movie& movie)
    : frames_(std::make_unique<FrameWriter>(movie)) {}

MovieEncoder::~MovieEncoder() = default;

void MovieEncoder::WriteFrame(const model::Frame& frame) {
  for (const model::PlacementChange& change : frame.changes) frames_->Write(change);
  frames_->EndFrame();
}

std::vector<uint8_t> MovieEncoder::File() { return frames_->File(); }

std::vector<uint8_t> EncodeMovie(const model::Movie& movie) {
  CheckLimit(movie.characters.size(), "characters");
  CheckLimit(movie.shapes.size(), "shapes");
  CheckLimit(std::max<std::size_t>(movie.frames.size(), 1), "frames");
  MovieEncoder encoder(movie);
  for (const model::Frame& frame : movie.frames) encoder.WriteFrame(frame);
  return encoder.File();
}

}  // namespace swf
