#include "export/swf/swf_encoder.h"

#include "export/swf/glyph_shape.h"
#include "export/swf/movie_file.h"
#include "export/swf/tag_writer.h"
#include "model/movie_check.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>

namespace vq::exports::swf {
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

// How a movie's placements are packed. Translations in one width shared by the movie's
// placements keep their bytes alike for the compression, more so when the first value ends on
// a byte boundary and when a frame's placements at the same height go together (their second
// values, colour transforms and the next tag's start then repeat); for some movies the fewest
// bits per tag in the order the placements come do better.
struct Packing {
  bool byHeight = false;     // a frame's placements ordered by height, else as they come
  bool sharedWidth = false;  // translations in the widest width so far, else the fewest bits
  bool aligned = false;      // the shared width widened to end the first value on a byte
};
constexpr std::array kPackings = {Packing{true, true, true}, Packing{true, true, false},
                                  Packing{false, false, false}};

// Every packing is written until the frames after the first (which defines the shapes and
// places every character anew, unlike the rest) hold this much, and the one that compresses
// smallest goes on.
constexpr std::size_t kTrialBytes = 256 * 1024;

}  // namespace

// Writes the frames' tags, keeping what the player's display list holds.
class MovieEncoder::FrameWriter {
 public:
  explicit FrameWriter(const model::Movie& movie) : movie_(movie) {
    for (const Packing& packing : kPackings) bodies_.push_back({packing});
  }

  void Write(const model::PlacementChange& change) {
    if (shown_.size() < movie_.characters.size()) {
      shown_.resize(movie_.characters.size());
      placedIn_.resize(movie_.characters.size());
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
    if (placedIn_[change.character - 1] == frameCount_ + 1) depthAgain_ = true;
    placedIn_[change.character - 1] = frameCount_ + 1;
    frame_.push_back(place);
    shown = next;
  }

  void EndFrame() {
    const int widest = WidestOfFrame();
    for (Body& body : bodies_) {
      if (body.packing.sharedWidth) body.translateBits = std::max(body.translateBits, widest);
      // A character placed twice in the frame keeps the order of its placements.
      if (body.packing.byHeight && !depthAgain_) {
        WriteByHeight(body);
      } else {
        for (const PlaceObject& place : frame_) WritePlacement(body.bytes, body, place);
      }
      WriteTag(body.bytes, ShowFrame{});
    }
    frame_.clear();
    depthAgain_ = false;
    ++frameCount_;
    if (frameCount_ == 1) {
      for (Body& body : bodies_) body.firstFrameEnd = body.bytes.size();
    }
    const Body& gauge = bodies_.front();
    if (bodies_.size() > 1 && gauge.bytes.size() - gauge.firstFrameEnd >= kTrialBytes) {
      const MovieHeader header = Header();
      const auto tried = [&](const Body& body) {
        const std::span<const uint8_t> frames(body.bytes);
        return CompressMovie(header, frames.subspan(body.firstFrameEnd)).size();
      };
      std::size_t best = 0;
      std::size_t bestSize = tried(bodies_[0]);
      for (std::size_t i = 1; i < bodies_.size(); ++i) {
        const std::size_t size = tried(bodies_[i]);
        if (size < bestSize) std::tie(best, bestSize) = std::pair{i, size};
      }
      Body chosen = std::move(bodies_[best]);
      bodies_.clear();
      bodies_.push_back(std::move(chosen));
    }
  }

  std::vector<uint8_t> File() {
    CheckLimit(movie_.characters.size(), "characters");
    CheckLimit(movie_.shapes.size(), "shapes");
    CheckLimit(std::max<std::size_t>(frameCount_, 1), "frames");
    const MovieHeader header = Header();
    std::vector<uint8_t> smallest;
    for (Body& body : bodies_) {
      std::vector<uint8_t> file = FileOf(body.bytes, header);
      if (smallest.empty() || file.size() < smallest.size()) smallest = std::move(file);
    }
    return smallest;
  }

 private:
  // The tags in one packing: room for the tags before the frames, then the frames' tags.
  struct Body {
    Packing packing;
    std::vector<uint8_t> bytes = std::vector<uint8_t>(kRoomBeforeFrames);
    std::size_t firstFrameEnd = 0;
    int translateBits = 0;  // the widest translation of the frames written so far
  };

  // The height as an unsigned number in the same order; placements that keep their matrix
  // come first.
  static uint32_t HeightOrder(const PlaceObject& place) {
    if (!place.matrix) return 0;
    return static_cast<uint32_t>(place.matrix->translateY.value) ^ 0x80000000u;
  }

  // The widest translation in the open frame: the shared width soon stops growing.
  int WidestOfFrame() const {
    int widest = 0;
    for (const PlaceObject& place : frame_) {
      if (!place.matrix) continue;
      widest = std::max({widest, CountSbits(place.matrix->translateX.value),
                         CountSbits(place.matrix->translateY.value)});
    }
    return widest;
  }

  static void WritePlacement(std::vector<uint8_t>& out, const Body& body, PlaceObject place) {
    if (place.matrix && body.packing.sharedWidth) {
      place.translateBits = body.translateBits;
      place.alignTranslation = body.packing.aligned;
    }
    WriteTag(out, place);
  }

  // The open frame's placements by height, and as they come at the same height. Each tag is
  // written in turn and then copied in order: a long frame's placements are read once, not
  // scattered, and what is sorted is one number each.
  void WriteByHeight(Body& body) {
    tags_.clear();
    tagStarts_.clear();
    byHeight_.clear();
    for (const PlaceObject& place : frame_) {
      byHeight_.push_back(uint64_t{HeightOrder(place)} << 32 | tagStarts_.size());
      tagStarts_.push_back(tags_.size());
      WritePlacement(tags_, body, place);
    }
    tagStarts_.push_back(tags_.size());
    std::sort(byHeight_.begin(), byHeight_.end());
    for (const uint64_t key : byHeight_) {
      const uint32_t i = static_cast<uint32_t>(key);
      const auto first = tags_.begin() + static_cast<std::ptrdiff_t>(tagStarts_[i]);
      const auto last = tags_.begin() + static_cast<std::ptrdiff_t>(tagStarts_[i + 1]);
      body.bytes.insert(body.bytes.end(), first, last);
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

  // Defines a shape the first time a character shows it, at that character's scale; the scale
  // it was drawn at, or nothing for an outline that draws nothing.
  std::optional<ShapeScale> Define(uint32_t index, const Matrix& firstMatrix) {
    if (written_.size() < movie_.shapes.size()) written_.resize(movie_.shapes.size());
    Written& written = written_[index];
    if (!written.done) {
      written.done = true;
      const model::Shape& shape = movie_.shapes[index];
      const ShapeScale scale = ScaleToDraw(firstMatrix);
      std::optional<DefineShape> definition = ShapeOf(shape, scale);
      if (definition) {
        definition->id = static_cast<CharacterId>(index + 1);
        for (Body& body : bodies_) WriteTag(body.bytes, *definition);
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
  std::vector<Body> bodies_;  // while trying: one for each packing; then the chosen one
  std::size_t frameCount_ = 0;
  std::vector<std::optional<model::Placement>> shown_;  // by character, from 1
  std::vector<std::size_t> placedIn_;   // by character: the frame it was last placed in, from 1
  std::vector<PlaceObject> frame_;      // the open frame's placements, as they come
  bool depthAgain_ = false;             // a character placed twice in the open frame
  std::vector<uint8_t> tags_;           // the open frame's placement tags, as they come
  std::vector<std::size_t> tagStarts_;  // where each starts in tags_, and their end
  std::vector<uint64_t> byHeight_;      // their height order above their index
  std::vector<Written> written_;        // by shape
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
  model::CheckMovie(movie);
  CheckLimit(movie.characters.size(), "characters");
  CheckLimit(movie.shapes.size(), "shapes");
  CheckLimit(std::max<std::size_t>(movie.frames.size(), 1), "frames");
  MovieEncoder encoder(movie);
  for (const model::Frame& frame : movie.frames) encoder.WriteFrame(frame);
  return encoder.File();
}

}  // namespace vq::exports::swf
