/*
 * Replays a parsed movie's tags into a display list keyed by depth. At each ShowFrame it prints a
 * text snapshot of the whole list, so movies that place things differently but show the same
 * produce equal text. Placements go through Apply and snapshots through WriteFrame. Tags other
 * than placements, frames, End and FileAttributes print as hex.
 */
#include "tests/support/shown_frames.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <sstream>
#include <stdexcept>

namespace vq::test {
namespace {

// One occupied depth; mult defaults to 256 per channel, the 8.8 identity, and add to zero.
struct Shown {
  uint16_t characterId = 0;
  ReadMatrix matrix;
  std::array<int32_t, 4> mult = {256, 256, 256, 256};
  std::array<int32_t, 4> add = {0, 0, 0, 0};
};

void Apply(const ReadPlace& place, std::map<uint16_t, Shown>& list) {
  const auto found = list.find(place.depth);
  // A move needs an occupied depth and a new placement an empty one, so equal booleans are exactly
  // the refused case.
  if (place.move == (found == list.end())) {
    throw std::runtime_error(
        (place.move ? "a move of the empty depth " : "a new character on depth ") +
        std::to_string(place.depth));
  }
  Shown& shown = list[place.depth];
  // A new placement starts from the defaults, while a move keeps every field it does not carry.
  if (!place.move) shown = {};
  if (place.characterId) shown.characterId = *place.characterId;
  if (place.matrix) shown.matrix = *place.matrix;
  if (place.colorTransform) {
    // A transform replaces the whole one before it: its absent half is the identity.
    shown.mult = {256, 256, 256, 256};
    shown.add = {0, 0, 0, 0};
    if (place.colorTransform->mult)
      std::copy_n(place.colorTransform->mult->begin(), 4, shown.mult.begin());
    if (place.colorTransform->add)
      std::copy_n(place.colorTransform->add->begin(), 4, shown.add.begin());
  }
}

void WriteFrame(const std::map<uint16_t, Shown>& list, std::ostream& out) {
  for (const auto& [depth, shown] : list) {
    // A missing scale prints as 65536, 1.0 in 16.16, and a missing rotation as zero, so an absent
    // and an explicit identity print alike.
    const auto [sx, sy] = shown.matrix.scale.value_or(std::pair{1 << 16, 1 << 16});
    const auto [r0, r1] = shown.matrix.rotate.value_or(std::pair{0, 0});
    out << depth << ": " << shown.characterId << " [" << sx << ' ' << sy << ' ' << r0 << ' ' << r1
        << ' ' << shown.matrix.translateX << ' ' << shown.matrix.translateY << "] *";
    for (int32_t term : shown.mult) out << ' ' << term;
    out << " +";
    for (int32_t term : shown.add) out << ' ' << term;
    out << '\n';
  }
}

// Each byte becomes two lowercase digits: {0x0A, 0xFF} gives "0aff". The buffer holds two digits
// plus the terminator.
std::string Hex(const std::vector<uint8_t>& bytes) {
  std::string text;
  char digits[3];
  for (uint8_t byte : bytes) {
    std::snprintf(digits, sizeof digits, "%02x", byte);
    text += digits;
  }
  return text;
}

}  // namespace

std::string ShownFrames(const ReadMovie& movie) {
  std::ostringstream out;
  out << "stage " << movie.xMin << ' ' << movie.xMax << ' ' << movie.yMin << ' ' << movie.yMax
      << " rate " << movie.frameRate << " frames " << movie.frameCount << '\n';
  // std::map iterates in ascending depth, which fixes the order of each frame's lines.
  std::map<uint16_t, Shown> list;  // by depth
  int frame = 0;
  for (const ReadTag& tag : movie.tags) {
    switch (tag.code) {
      case kPlaceObject2:
        Apply(ParsePlaceObject2(tag.body), list);
        break;
      case kShowFrame:
        // Frames are numbered from 1.
        out << "frame " << ++frame << '\n';
        WriteFrame(list, out);
        break;
      case kEnd:
      case kFileAttributes:
        break;
      default:  // background and shapes: their bytes are what they show
        out << "tag " << tag.code << ' ' << Hex(tag.body) << '\n';
    }
  }
  return out.str();
}

}  // namespace vq::test
