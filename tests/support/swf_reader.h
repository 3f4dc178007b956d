#pragma once
// Reads back what the writer produced: the file header, the tag sequence and the fields of
// placements, independently of the writer's own code.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vq::test {

struct ReadTag {
  uint16_t code = 0;
  std::vector<uint8_t> body;
};

struct ReadMovie {
  std::string signature;
  uint8_t version = 0;
  uint32_t fileLength = 0;
  int32_t xMin = 0, xMax = 0, yMin = 0, yMax = 0;  // twips
  uint16_t frameRate = 0;                          // 8.8
  uint16_t frameCount = 0;
  std::vector<ReadTag> tags;

  std::vector<uint16_t> Codes() const;
  std::size_t Count(uint16_t code) const;
};

/// Inflates a "CWS" file and splits it into tags; throws std::runtime_error when malformed.
ReadMovie ParseMovie(const std::vector<uint8_t>& file);
ReadMovie ParseMovieFile(const std::string& path);

/// Reads bits from the most significant bit of each byte, as SWF stores them.
class BitReader {
 public:
  explicit BitReader(const std::vector<uint8_t>& bytes, std::size_t at = 0)
      : bytes_(bytes), byte_(at) {}
  uint32_t Ubits(int bits);
  int32_t Sbits(int bits);
  void Align();
  uint8_t U8();
  uint16_t U16();
  std::size_t position() const { return byte_; }
  bool AtEnd() const { return byte_ >= bytes_.size(); }

 private:
  const std::vector<uint8_t>& bytes_;
  std::size_t byte_;
  int bit_ = 0;
};

struct ReadMatrix {
  std::optional<std::pair<int32_t, int32_t>> scale;
  std::optional<std::pair<int32_t, int32_t>> rotate;
  int32_t translateX = 0, translateY = 0;
};

struct ReadColorTransform {
  std::optional<std::vector<int32_t>> mult;
  std::optional<std::vector<int32_t>> add;
};

struct ReadPlace {
  bool move = false;
  uint16_t depth = 0;
  std::optional<uint16_t> characterId;
  std::optional<ReadMatrix> matrix;
  std::optional<ReadColorTransform> colorTransform;
};

/// The fields of a PlaceObject2 body; throws when it holds more or less than they need.
ReadPlace ParsePlaceObject2(const std::vector<uint8_t>& body);

/// The character id at the start of a DefineShape body.
uint16_t ShapeId(const ReadTag& tag);

using ReadColor = std::array<uint8_t, 4>;  // red, green, blue, alpha (255 where none is stored)

struct ReadRect {
  int32_t xMin = 0, xMax = 0, yMin = 0, yMax = 0;
  bool operator==(const ReadRect&) const = default;
};

struct ReadFill {
  uint8_t type = 0;  // 0x00 solid, 0x10 linear gradient
  ReadColor color{};
  std::optional<ReadMatrix> matrix;  // of a gradient
  uint8_t spread = 0, interpolation = 0;
  std::vector<std::pair<uint8_t, ReadColor>> stops;  // ratio and colour
};

struct ReadLine {
  uint16_t width = 0;                          // twips
  uint8_t startCap = 0, join = 0, endCap = 0;  // 0 is round (the only ones before DefineShape4)
  ReadColor color{};
};

/// The edges drawn from one style change record to the next, with the styles then selected:
/// their points from the shape's origin, the start first, then each edge's control point (of
/// a curve) and end.
struct ReadPath {
  uint32_t fill0 = 0, fill1 = 0, line = 0;
  std::vector<std::pair<int32_t, int32_t>> points;
};

/// The styles of a shape's tag, or of a record that brings new ones, and what is drawn in them.
struct ReadStyleGroup {
  std::vector<ReadFill> fills;
  std::vector<ReadLine> lines;
  std::vector<ReadPath> paths;
};

struct ReadShape {
  uint16_t id = 0;
  ReadRect bounds;
  std::optional<ReadRect> edgeBounds;  // DefineShape4
  uint8_t flags = 0;                   // DefineShape4: winding rule and stroke scaling
  std::vector<ReadStyleGroup> groups;  // in drawing order, lowest first
};

/// The fields of a DefineShape, DefineShape3 or DefineShape4 tag; throws when the body holds
/// more or less than they need.
ReadShape ParseDefineShape(const ReadTag& tag);

inline constexpr uint16_t kEnd = 0, kShowFrame = 1, kDefineShape = 2, kSetBackgroundColor = 9,
                          kPlaceObject2 = 26, kDefineShape3 = 32, kFileAttributes = 69,
                          kDefineShape4 = 83;

}  // namespace vq::test
