/*
 * Decodes compressed SWF files. ParseMovie inflates the body with zlib, reads the stage rectangle,
 * rate and frame count through a BitReader, and cuts the rest into tags by their headers.
 * ParseDefineShape and ParsePlaceObject2 then decode single tag bodies. They share the matrix and
 * rectangle readers, and a StyleArrayReader handles the style arrays. The readers throw
 * std::runtime_error on truncated or leftover bytes, so a malformed file fails the test rather
 * than yielding different fields.
 */
#include "tests/support/swf_reader.h"

#include <zlib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace vq::test {

// Bits are taken most significant first and cross byte boundaries freely. From byte 0xB4, Ubits(3)
// gives 101 = 5, and the next Ubits(2) gives 10 = 2.
uint32_t BitReader::Ubits(int bits) {
  uint32_t value = 0;
  for (int i = 0; i < bits; ++i) {
    if (byte_ >= bytes_.size()) throw std::runtime_error("read past the end");
    const int bit = (bytes_[byte_] >> (7 - bit_)) & 1;
    value = (value << 1) | static_cast<uint32_t>(bit);
    if (++bit_ == 8) {
      bit_ = 0;
      ++byte_;
    }
  }
  return value;
}

// The sign is extended by xor and subtract: for 3 bits, raw 110 (6) with sign 4 gives (6^4)-4 =
// -2. A width of zero reads nothing.
int32_t BitReader::Sbits(int bits) {
  if (bits == 0) return 0;
  const uint32_t raw = Ubits(bits);
  const uint32_t sign = 1u << (bits - 1);
  return static_cast<int32_t>((raw ^ sign) - sign);
}

// Skips the rest of a partly read byte, since records after bit fields start on a byte boundary.
void BitReader::Align() {
  if (bit_ != 0) {
    bit_ = 0;
    ++byte_;
  }
}

// Aligning first means a byte read after bit fields starts on the next whole byte.
uint8_t BitReader::U8() {
  Align();
  return static_cast<uint8_t>(Ubits(8));
}

// Little-endian: the first byte is the low half.
uint16_t BitReader::U16() {
  const uint16_t low = U8();
  return static_cast<uint16_t>(low | (U8() << 8));
}

std::vector<uint16_t> ReadMovie::Codes() const {
  std::vector<uint16_t> codes;
  for (const ReadTag& tag : tags) codes.push_back(tag.code);
  return codes;
}

std::size_t ReadMovie::Count(uint16_t code) const {
  std::size_t count = 0;
  for (const ReadTag& tag : tags) count += tag.code == code;
  return count;
}

ReadMovie ParseMovie(const std::vector<uint8_t>& file) {
  if (file.size() < 8) throw std::runtime_error("too short for a header");
  ReadMovie movie;
  movie.signature.assign(file.begin(), file.begin() + 3);
  movie.version = file[3];
  // Bytes 0-2 are the signature, byte 3 the version, and bytes 4-7 the little-endian length of the
  // whole uncompressed file, header included; the top byte is widened before its 24-bit shift.
  movie.fileLength = file[4] | file[5] << 8 | file[6] << 16 | static_cast<uint32_t>(file[7]) << 24;
  if (movie.signature != "CWS") throw std::runtime_error("not a zlib-compressed movie");

  // The stated length counts the 8 header bytes, so the body must inflate to exactly fileLength -
  // 8; any other size throws even when zlib succeeds.
  std::vector<uint8_t> body(movie.fileLength - 8);
  uLongf size = static_cast<uLongf>(body.size());
  if (uncompress(body.data(), &size, file.data() + 8, static_cast<uLong>(file.size() - 8)) !=
          Z_OK ||
      size != body.size()) {
    throw std::runtime_error("the compressed part does not inflate to the stated length");
  }
  BitReader reader(body);
  // The stage is a RECT: a 5-bit field width, then four signed twips fields; the following U16
  // reads skip its padding bits.
  const int bits = static_cast<int>(reader.Ubits(5));
  movie.xMin = reader.Sbits(bits);
  movie.xMax = reader.Sbits(bits);
  movie.yMin = reader.Sbits(bits);
  movie.yMax = reader.Sbits(bits);
  movie.frameRate = reader.U16();
  movie.frameCount = reader.U16();
  for (std::size_t at = reader.position(); at < body.size();) {
    if (at + 2 > body.size()) throw std::runtime_error("a tag header is cut off");
    // The 16-bit little-endian header packs the code in the upper 10 bits and the length in the
    // lower 6: 0x0040 is code 1 (ShowFrame) with length 0.
    const uint16_t header = static_cast<uint16_t>(body[at] | body[at + 1] << 8);
    std::size_t length = header & 0x3F;
    at += 2;
    // A short length of 0x3F means a 32-bit little-endian length follows.
    if (length == 0x3F) {
      if (at + 4 > body.size()) throw std::runtime_error("a long tag header is cut off");
      length = body[at] | body[at + 1] << 8 | body[at + 2] << 16 |
               static_cast<std::size_t>(body[at + 3]) << 24;
      at += 4;
    }
    if (at + length > body.size()) throw std::runtime_error("a tag runs past the end");
    movie.tags.push_back(
        {static_cast<uint16_t>(header >> 6),
         std::vector<uint8_t>(body.begin() + static_cast<std::ptrdiff_t>(at),
                              body.begin() + static_cast<std::ptrdiff_t>(at + length))});
    at += length;
  }
  // Only the last tag must be End; an End earlier in the stream is kept as an ordinary tag.
  if (movie.tags.empty() || movie.tags.back().code != kEnd) {
    throw std::runtime_error("the movie does not end with an End tag");
  }
  return movie;
}

ReadMovie ParseMovieFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  // Unlike ReadFile, an unopenable file throws here instead of reading as empty.
  return ParseMovie(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}));
}

namespace {

// A MATRIX record has an optional scale pair and an optional rotate pair, each with its own 5-bit
// width, then an always-present translate pair. It ends on a byte boundary.
ReadMatrix ReadMatrixRecord(BitReader& reader) {
  ReadMatrix matrix;
  if (reader.Ubits(1)) {
    const int bits = static_cast<int>(reader.Ubits(5));
    const int32_t x = reader.Sbits(bits);
    matrix.scale = {x, reader.Sbits(bits)};
  }
  if (reader.Ubits(1)) {
    const int bits = static_cast<int>(reader.Ubits(5));
    const int32_t r0 = reader.Sbits(bits);
    matrix.rotate = {r0, reader.Sbits(bits)};
  }
  const int bits = static_cast<int>(reader.Ubits(5));
  matrix.translateX = reader.Sbits(bits);
  matrix.translateY = reader.Sbits(bits);
  reader.Align();
  return matrix;
}

ReadRect ReadRectRecord(BitReader& reader) {
  ReadRect rect;
  const int bits = static_cast<int>(reader.Ubits(5));
  rect.xMin = reader.Sbits(bits);
  rect.xMax = reader.Sbits(bits);
  rect.yMin = reader.Sbits(bits);
  rect.yMax = reader.Sbits(bits);
  reader.Align();
  return rect;
}

// The styles' arrays of a shape's tag or of a new-styles record, the tag's code telling their
// version.
class StyleArrayReader {
 public:
  StyleArrayReader(BitReader& reader, uint16_t code) : reader_(reader), code_(code) {}

  // Fill styles come before line styles, each array preceded by its count.
  ReadStyleGroup Read() {
    ReadStyleGroup group;
    for (std::size_t i = Count(); i > 0; --i) group.fills.push_back(Fill());
    for (std::size_t i = Count(); i > 0; --i) group.lines.push_back(Line());
    return group;
  }

 private:
  // A count byte of 0xFF means the real count follows as 16 bits: 0xFF, 0x2C, 0x01 gives 300.
  std::size_t Count() {
    const std::size_t count = reader_.U8();
    return count == 0xFF ? reader_.U16() : count;
  }

  // DefineShape stores RGB only, so alpha stays 255; the later versions store RGBA.
  ReadColor Color() {
    ReadColor color{reader_.U8(), reader_.U8(), reader_.U8(), 255};
    if (code_ != kDefineShape) color[3] = reader_.U8();
    return color;
  }

  // Only solid (0x00) and linear gradient (0x10) fills are decoded; any other type throws, since
  // its layout is unknown here.
  ReadFill Fill() {
    ReadFill fill;
    fill.type = reader_.U8();
    if (fill.type == 0x00) {
      fill.color = Color();
    } else if (fill.type == 0x10) {
      fill.matrix = ReadMatrixRecord(reader_);
      // After the byte-aligned matrix, spread, interpolation and the stop count share one byte.
      fill.spread = static_cast<uint8_t>(reader_.Ubits(2));
      fill.interpolation = static_cast<uint8_t>(reader_.Ubits(2));
      for (uint32_t i = reader_.Ubits(4); i > 0; --i) {
        const uint8_t ratio = reader_.U8();
        fill.stops.emplace_back(ratio, Color());
      }
    } else {
      throw std::runtime_error("a fill style this reader does not know");
    }
    return fill;
  }

  // Before DefineShape4, a line style is just a width and a colour. DefineShape4 inserts packed
  // caps, join and flags, plus a miter limit when join is 2.
  ReadLine Line() {
    ReadLine line;
    line.width = reader_.U16();
    if (code_ == kDefineShape4) {
      line.startCap = static_cast<uint8_t>(reader_.Ubits(2));
      line.join = static_cast<uint8_t>(reader_.Ubits(2));
      if (reader_.Ubits(1)) throw std::runtime_error("a line filled with a style");
      reader_.Ubits(3 + 5 + 1);  // scaling and hinting flags, reserved, no close
      line.endCap = static_cast<uint8_t>(reader_.Ubits(2));
      if (line.join == 2) reader_.U16();  // the miter limit
    }
    line.color = Color();
    return line;
  }

  BitReader& reader_;
  uint16_t code_;
};

}  // namespace

ReadShape ParseDefineShape(const ReadTag& tag) {
  if (tag.code != kDefineShape && tag.code != kDefineShape3 && tag.code != kDefineShape4) {
    throw std::runtime_error("not a shape tag this reader knows");
  }
  BitReader reader(tag.body);
  ReadShape shape;
  shape.id = reader.U16();
  shape.bounds = ReadRectRecord(reader);
  // DefineShape4 adds edge bounds and a flags byte before the styles.
  if (tag.code == kDefineShape4) {
    shape.edgeBounds = ReadRectRecord(reader);
    shape.flags = reader.U8();
  }
  StyleArrayReader styles(reader, tag.code);
  shape.groups.push_back(styles.Read());
  // These are the widths of the style indices in the records that follow; new styles bring new
  // widths.
  int fillBits = static_cast<int>(reader.Ubits(4));
  int lineBits = static_cast<int>(reader.Ubits(4));
  ReadPath path;  // the selections, and the pen at the end of its points
  int32_t x = 0, y = 0;
  // Keeps the path only if it drew an edge, then starts a new one at the pen, which stays where
  // the last edge left it.
  const auto endPath = [&] {
    if (path.points.size() > 1) shape.groups.back().paths.push_back(path);
    path.points = {{x, y}};
  };
  path.points = {{x, y}};
  for (;;) {
    // A leading 0 bit marks a style change record, or the end record when all five flags are zero.
    if (reader.Ubits(1) == 0) {
      const uint32_t flags = reader.Ubits(5);
      endPath();
      if (flags == 0) break;
      // A move sets an absolute pen position, not one relative to the current pen.
      if (flags & 0x01) {
        const int bits = static_cast<int>(reader.Ubits(5));
        x = reader.Sbits(bits);
        y = reader.Sbits(bits);
        path.points = {{x, y}};
      }
      // path is reused rather than reset, so fill and line selections carry into later paths until
      // a record changes them.
      if (flags & 0x02) path.fill0 = reader.Ubits(fillBits);
      if (flags & 0x04) path.fill1 = reader.Ubits(fillBits);
      if (flags & 0x08) path.line = reader.Ubits(lineBits);
      if (flags & 0x10) {
        if (tag.code == kDefineShape) throw std::runtime_error("new styles in a DefineShape");
        // Later paths are stored in this new group, whose own arrays their indices refer to.
        shape.groups.push_back(styles.Read());
        fillBits = static_cast<int>(reader.Ubits(4));
        lineBits = static_cast<int>(reader.Ubits(4));
      }
      continue;
    }
    // An edge record: one bit chooses straight or curved, then four bits give the field width
    // minus 2.
    const bool straight = reader.Ubits(1);
    const int bits = static_cast<int>(reader.Ubits(4)) + 2;
    if (straight) {
      int32_t dx = 0, dy = 0;
      // With the general-line bit set, both deltas are stored; otherwise one bit picks a vertical
      // or a horizontal edge.
      if (reader.Ubits(1)) {
        dx = reader.Sbits(bits);
        dy = reader.Sbits(bits);
      } else if (reader.Ubits(1)) {
        dy = reader.Sbits(bits);
      } else {
        dx = reader.Sbits(bits);
      }
      x += dx;
      y += dy;
    } else {
      x += reader.Sbits(bits);
      y += reader.Sbits(bits);
      path.points.emplace_back(x, y);
      x += reader.Sbits(bits);
      y += reader.Sbits(bits);
    }
    path.points.emplace_back(x, y);
  }
  // The records end padded to a whole byte, and any byte after that throws.
  reader.Align();
  if (reader.position() != tag.body.size()) throw std::runtime_error("trailing bytes in a shape");
  return shape;
}

ReadPlace ParsePlaceObject2(const std::vector<uint8_t>& body) {
  BitReader reader(body);
  ReadPlace place;
  // The flags are 0x01 move, 0x02 character, 0x04 matrix and 0x08 colour transform; the upper four
  // bits mark fields this reader rejects.
  const uint8_t flags = reader.U8();
  if (flags & 0xF0) throw std::runtime_error("unexpected clip, name or ratio fields");
  place.move = flags & 0x01;
  place.depth = reader.U16();
  if (flags & 0x02) place.characterId = reader.U16();
  if (flags & 0x04) place.matrix = ReadMatrixRecord(reader);
  if (flags & 0x08) {
    ReadColorTransform transform;
    // The add flag is stored before the mult flag, yet the mult terms come first; each set is four
    // terms of the shared width, red, green, blue, alpha.
    const bool hasAdd = reader.Ubits(1);
    const bool hasMult = reader.Ubits(1);
    const int bits = static_cast<int>(reader.Ubits(4));
    auto terms = [&] {
      std::vector<int32_t> values;
      for (int i = 0; i < 4; ++i) values.push_back(reader.Sbits(bits));
      return values;
    };
    if (hasMult) transform.mult = terms();
    if (hasAdd) transform.add = terms();
    reader.Align();
    place.colorTransform = transform;
  }
  if (reader.position() != body.size()) throw std::runtime_error("trailing bytes in PlaceObject2");
  return place;
}

uint16_t ShapeId(const ReadTag& tag) {
  // at throws std::out_of_range for a body shorter than two bytes; the id is little-endian.
  return static_cast<uint16_t>(tag.body.at(0) | tag.body.at(1) << 8);
}

}  // namespace vq::test
