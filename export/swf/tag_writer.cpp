/*
 * Appends SWF tags to a byte vector through a BitWriter. WriteTag reserves the two header bytes,
 * lets TagBodyWriter append the body and report its tag code, then fills in the header, inserting
 * a four-byte length when the body is long. A shape's body is laid out by the code ShapeTagCode
 * picks: StyleArrayWriter writes its fill and line arrays, and ShapeRecordWriter writes its
 * records, changing its index widths whenever a record brings new styles. Rects, matrices and
 * colour transforms each get the fewest signed bits their values need and end on a byte boundary.
 */
#include "export/swf/tag_writer.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace vq::exports::swf {
namespace {

// Codes that WriteTag shifts into the upper ten bits of the header.
enum TagCode : uint16_t {
  kEnd = 0,
  kShowFrame = 1,
  kDefineShape = 2,
  kSetBackgroundColor = 9,
  kPlaceObject2 = 26,
  kDefineShape3 = 32,
  kFileAttributes = 69,
  kDefineShape4 = 83,
};

// The width that holds the widest of the signed values, each measured by CountSbits.
template <typename... Values>
int MaxSbits(Values... values) {
  return std::max({CountSbits(values)...});
}

void WriteRgb(BitWriter& writer, const Rgb& color) {
  writer.WriteU8(color.r);
  writer.WriteU8(color.g);
  writer.WriteU8(color.b);
}

// Edge deltas have a 4-bit field for their width less 2: at least 2, at most 17 bits.
int EdgeBits(int needed) {
  // The four-bit field stores the width less 2, so it spans 2 to 17 bits. A needed width of 0 or 1
  // still writes 2, with field value 0; 18 or more throws.
  if (needed > 17) throw std::logic_error("edge too long for one shape record");
  return std::max(needed, 2);
}

// Without alpha only three bytes are written, which is the layout plain DefineShape colours use.
void WriteRgba(BitWriter& writer, const Rgba& color, bool withAlpha) {
  WriteRgb(writer, {color.r, color.g, color.b});
  if (withAlpha) writer.WriteU8(color.a);
}

// The styles a shape's tag or a new-styles record holds, and the version of the tag they go in.
class StyleArrayWriter {
 public:
  StyleArrayWriter(BitWriter& writer, uint16_t tagCode) : writer_(writer), tagCode_(tagCode) {}

  void Fills(const std::vector<FillStyle>& fills) const {
    // Counts of 255 and up throw, so only the single count byte is ever written.
    Count(fills.size(), "fill");
    for (const FillStyle& fill : fills) std::visit(*this, fill);
  }

  void Lines(const std::vector<LineStyle>& lines) const {
    Count(lines.size(), "line");
    for (const LineStyle& line : lines) {
      // ShapeTagCode picks DefineShape4 whenever any line style exists, so this throws only if a
      // caller bypasses it.
      if (tagCode_ != kDefineShape4) throw std::logic_error("lines need a DefineShape4");
      writer_.WriteU16(line.width);
      // Round start caps, joins and end caps are all zero; the colour is the line's own.
      writer_.WriteU8(0x00);
      writer_.WriteU8(0x00);
      WriteRgba(writer_, line.color, true);
    }
  }

  // Called through std::visit on each FillStyle. The colour carries alpha in every tag except
  // plain DefineShape.
  void operator()(const Rgba& color) const {
    writer_.WriteU8(0x00);  // solid fill
    WriteRgba(writer_, color, tagCode_ != kDefineShape);
  }

  void operator()(const LinearGradient& gradient) const {
    // The stops are checked before the gradient's type byte is written. The fill count before it
    // is already out.
    if (gradient.stops.empty() || gradient.stops.size() > 8) {
      throw std::logic_error("a gradient holds one to eight colours");
    }
    writer_.WriteU8(0x10);  // linear gradient
    WriteMatrix(writer_, gradient.matrix);
    writer_.WriteUbits(2, 0);  // pad: the end colours hold beyond the square
    writer_.WriteUbits(2, 0);  // interpolated in RGB
    // The stop count goes into four bits; the check above keeps it at 1..8.
    writer_.WriteUbits(4, static_cast<uint32_t>(gradient.stops.size()));
    for (const GradientStop& stop : gradient.stops) {
      writer_.WriteU8(stop.ratio);
      WriteRgba(writer_, stop.color, tagCode_ != kDefineShape);
    }
  }

 private:
  // Writes the one-byte count that precedes each style array.
  void Count(std::size_t count, const char* what) const {
    if (count >= 255) throw std::logic_error(std::string("too many ") + what + " styles");
    writer_.WriteU8(static_cast<uint8_t>(count));
  }

  BitWriter& writer_;
  uint16_t tagCode_;
};

// The index bits of a set of styles: the fewest that hold its last index.
int IndexBits(std::size_t count) { return CountUbits(static_cast<uint32_t>(count)); }

// Visited once per record. The fill and line index widths start as the tag's own and are replaced
// after each record that brings new styles, which is why the style-change overload is not const.
class ShapeRecordWriter {
 public:
  ShapeRecordWriter(BitWriter& writer, const StyleArrayWriter& styles, int fillBits, int lineBits)
      : writer_(writer), styles_(styles), fillBits_(fillBits), lineBits_(lineBits) {}

  // A style change with all five flags clear, after the non-edge bit, is six zero bits: the same
  // pattern as the end-of-shape record written after the last record.
  void operator()(const StyleChange& change) {
    if (!change.moveTo && !change.fillStyle0 && !change.fillStyle1 && !change.lineStyle &&
        !change.newStyles) {
      throw std::logic_error("an empty style change would end the shape");
    }
    writer_.WriteUbits(1, 0);  // not an edge
    writer_.WriteBit(change.newStyles.has_value());
    writer_.WriteBit(change.lineStyle.has_value());
    writer_.WriteBit(change.fillStyle1.has_value());
    writer_.WriteBit(change.fillStyle0.has_value());
    writer_.WriteBit(change.moveTo.has_value());
    if (change.moveTo) {
      // The move's width goes in five bits, shared by x and y.
      const int bits = MaxSbits(change.moveTo->x.value, change.moveTo->y.value);
      writer_.WriteUbits(5, static_cast<uint32_t>(bits));
      writer_.WriteSbits(bits, change.moveTo->x.value);
      writer_.WriteSbits(bits, change.moveTo->y.value);
    }
    // Selections use the widths in force before this record's new styles, because they are written
    // first.
    if (change.fillStyle0) writer_.WriteUbits(fillBits_, *change.fillStyle0);
    if (change.fillStyle1) writer_.WriteUbits(fillBits_, *change.fillStyle1);
    if (change.lineStyle) writer_.WriteUbits(lineBits_, *change.lineStyle);
    if (change.newStyles) {
      styles_.Fills(change.newStyles->fillStyles);
      styles_.Lines(change.newStyles->lineStyles);
      // Only records after this one use the new widths; they are written after the new arrays.
      fillBits_ = IndexBits(change.newStyles->fillStyles.size());
      lineBits_ = IndexBits(change.newStyles->lineStyles.size());
      writer_.WriteUbits(4, static_cast<uint32_t>(fillBits_));
      writer_.WriteUbits(4, static_cast<uint32_t>(lineBits_));
    }
  }

  void operator()(const StraightEdge& edge) const {
    writer_.WriteBit(true);  // edge
    writer_.WriteBit(true);  // straight
    // When one delta is zero, only the other is written, behind a vertical flag. For example, dx 0
    // and dy -40 sets vertical and writes dy alone. Both zero writes a vertical edge of 0.
    const bool general = edge.dx.value != 0 && edge.dy.value != 0;
    const int bits = EdgeBits(MaxSbits(edge.dx.value, edge.dy.value));
    writer_.WriteUbits(4, static_cast<uint32_t>(bits - 2));
    writer_.WriteBit(general);
    if (general) {
      writer_.WriteSbits(bits, edge.dx.value);
      writer_.WriteSbits(bits, edge.dy.value);
    } else {
      const bool vertical = edge.dx.value == 0;
      writer_.WriteBit(vertical);
      writer_.WriteSbits(bits, vertical ? edge.dy.value : edge.dx.value);
    }
  }

  void operator()(const CurvedEdge& edge) const {
    writer_.WriteBit(true);   // edge
    writer_.WriteBit(false);  // curved
    // One width, written less 2, serves all four deltas.
    const int bits = EdgeBits(MaxSbits(edge.controlDx.value, edge.controlDy.value,
                                       edge.anchorDx.value, edge.anchorDy.value));
    writer_.WriteUbits(4, static_cast<uint32_t>(bits - 2));
    writer_.WriteSbits(bits, edge.controlDx.value);
    writer_.WriteSbits(bits, edge.controlDy.value);
    writer_.WriteSbits(bits, edge.anchorDx.value);
    writer_.WriteSbits(bits, edge.anchorDy.value);
  }

 private:
  BitWriter& writer_;
  const StyleArrayWriter& styles_;
  int fillBits_;
  int lineBits_;
};

// The oldest shape tag that holds the shape: lines need DefineShape4 for their round joins and
// caps; new styles, gradients and colours with alpha need DefineShape3.
uint16_t ShapeTagCode(const DefineShape& shape) {
  // An empty top-level fill array counts as flat, since all_of on nothing is true. Gradients or
  // translucent fills inside new styles need no separate check: any new styles already force
  // DefineShape3.
  bool lines = !shape.lineStyles.empty();
  bool beyondFirst = false;
  const auto flat = [](const std::vector<FillStyle>& fills) {
    return std::all_of(fills.begin(), fills.end(), [](const FillStyle& fill) {
      const Rgba* color = std::get_if<Rgba>(&fill);
      return color && color->a == 255;
    });
  };
  for (const ShapeRecord& record : shape.records) {
    const StyleChange* change = std::get_if<StyleChange>(&record);
    if (!change || !change->newStyles) continue;
    beyondFirst = true;
    lines = lines || !change->newStyles->lineStyles.empty();
  }
  if (lines) return kDefineShape4;
  return beyondFirst || !flat(shape.fillStyles) ? kDefineShape3 : kDefineShape;
}

// Appends a tag's body and returns its code.
class TagBodyWriter {
 public:
  // Each overload returns its code because WriteTag fills in the header only after the body is
  // written.
  explicit TagBodyWriter(BitWriter& writer) : writer_(writer) {}

  uint16_t operator()(const FileAttributes&) const {
    // Four zero bytes: every attribute flag is off.
    writer_.WriteU32(0);
    return kFileAttributes;
  }

  uint16_t operator()(const SetBackgroundColor& tag) const {
    WriteRgb(writer_, tag.color);
    return kSetBackgroundColor;
  }

  uint16_t operator()(const DefineShape& tag) const {
    // The code is chosen first because it decides the layout: edge bounds and the flags byte
    // appear only in DefineShape4, and colour alpha is absent in DefineShape.
    const uint16_t code = ShapeTagCode(tag);
    writer_.WriteU16(tag.id);
    WriteRect(writer_, tag.bounds);
    if (code == kDefineShape4) {
      WriteRect(writer_, tag.edgeBounds);
      writer_.WriteU8(0x01);  // strokes scale with the shape; non-zero winding off
    }
    const StyleArrayWriter styles(writer_, code);
    styles.Fills(tag.fillStyles);
    styles.Lines(tag.lineStyles);
    // The tag's own arrays set the starting index widths for the records.
    const int fillBits = IndexBits(tag.fillStyles.size());
    const int lineBits = IndexBits(tag.lineStyles.size());
    writer_.WriteUbits(4, static_cast<uint32_t>(fillBits));
    writer_.WriteUbits(4, static_cast<uint32_t>(lineBits));
    ShapeRecordWriter recordWriter(writer_, styles, fillBits, lineBits);
    for (const ShapeRecord& record : tag.records) std::visit(recordWriter, record);
    // Six zero bits: a non-edge record with no flags, which ends the record list.
    writer_.WriteUbits(6, 0);  // end of shape
    writer_.Align();
    return code;
  }

  uint16_t operator()(const PlaceObject& tag) const {
    // The PlaceObject2 flag byte, from high bit to low: clip actions, clip depth, name, ratio,
    // colour transform, matrix, character, move. Each presence bit comes from its optional.
    writer_.WriteUbits(4, 0);  // no clip actions, clip depth, name or ratio
    writer_.WriteBit(tag.colorTransform.has_value());
    writer_.WriteBit(tag.matrix.has_value());
    writer_.WriteBit(tag.characterId.has_value());
    writer_.WriteBit(tag.isMove);
    writer_.WriteU16(tag.depth);
    if (tag.characterId) writer_.WriteU16(*tag.characterId);
    if (tag.matrix) {
      // The placement carries the shared translation width and the alignment choice from the
      // encoder's packing.
      WriteMatrix(writer_, *tag.matrix, tag.translateBits, tag.alignTranslation);
    }
    if (tag.colorTransform) WriteColorTransform(writer_, *tag.colorTransform);
    return kPlaceObject2;
  }

  uint16_t operator()(const ShowFrame&) const { return kShowFrame; }
  uint16_t operator()(const End&) const { return kEnd; }

 private:
  BitWriter& writer_;
};

}  // namespace

// A five-bit width, then four values in it, then padding to the next byte.
void WriteRect(BitWriter& writer, const Rect& rect) {
  const int bits = MaxSbits(rect.xMin.value, rect.xMax.value, rect.yMin.value, rect.yMax.value);
  writer.WriteUbits(5, static_cast<uint32_t>(bits));
  writer.WriteSbits(bits, rect.xMin.value);
  writer.WriteSbits(bits, rect.xMax.value);
  writer.WriteSbits(bits, rect.yMin.value);
  writer.WriteSbits(bits, rect.yMax.value);
  writer.Align();
}

// An optional pair of 16.16 values behind its presence bit, in the fewest bits for both.
void WriteFixedPair(BitWriter& writer, bool present, int32_t first, int32_t second) {
  // An absent pair costs one bit and no width field.
  writer.WriteBit(present);
  if (!present) return;
  const int bits = MaxSbits(first, second);
  writer.WriteUbits(5, static_cast<uint32_t>(bits));
  writer.WriteFbits(bits, first);
  writer.WriteFbits(bits, second);
}

void WriteMatrix(BitWriter& writer, const Matrix& matrix, int minTranslateBits,
                 bool alignTranslation) {
  // Identity scale (1.0 in 16.16 on both axes) and zero rotation are left out. The translation
  // pair is always written.
  WriteFixedPair(writer, matrix.scaleX != (1 << 16) || matrix.scaleY != (1 << 16), matrix.scaleX,
                 matrix.scaleY);
  WriteFixedPair(writer, matrix.rotateSkew0 != 0 || matrix.rotateSkew1 != 0, matrix.rotateSkew0,
                 matrix.rotateSkew1);
  // The translation is at least minTranslateBits wide, and wider when its values need it.
  int bits = std::max(minTranslateBits, MaxSbits(matrix.translateX.value, matrix.translateY.value));
  if (alignTranslation) {
    // The first value ends where the width field (5 bits) and it fill whole bytes.
    const int aligned = bits + (8 - (writer.OpenBits() + 5 + bits) % 8) % 8;
    if (aligned <= 31) bits = aligned;
  }
  writer.WriteUbits(5, static_cast<uint32_t>(bits));
  writer.WriteSbits(bits, matrix.translateX.value);
  writer.WriteSbits(bits, matrix.translateY.value);
  writer.Align();
}

void WriteColorTransform(BitWriter& writer, const ColorTransform& transform) {
  int bits = 0;
  // The first pass finds the width over every present term. With neither set present, bits stays 0
  // and only the flags and a zero width are written.
  for (const auto& terms : {transform.mult, transform.add}) {
    if (!terms) continue;
    for (int16_t term : *terms) bits = std::max(bits, CountSbits(term));
  }
  // The width field has four bits, so 15 is the widest it can hold.
  if (bits > 15) throw std::logic_error("colour term does not fit its bit field");
  // The add flag comes first, yet the multiply terms are written before the add terms.
  writer.WriteBit(transform.add.has_value());
  writer.WriteBit(transform.mult.has_value());
  writer.WriteUbits(4, static_cast<uint32_t>(bits));
  for (const auto& terms : {transform.mult, transform.add}) {
    if (!terms) continue;
    for (int16_t term : *terms) writer.WriteSbits(bits, term);
  }
  writer.Align();
}

// For example, PlaceObject2 (26) with a 10-byte body gives 26 << 6 | 10 = 0x068A, written as 0x8A
// then 0x06.
void WriteTag(std::vector<uint8_t>& out, const Tag& tag) {
  // The body goes straight after a short header; a long body moves up to make room.
  const std::size_t headerAt = out.size();
  // Room for the short header; the body is written straight after it.
  out.resize(headerAt + 2);
  BitWriter writer(out);
  const uint16_t code = std::visit(TagBodyWriter(writer), tag);
  writer.Align();
  const std::size_t length = out.size() - headerAt - 2;
  uint16_t codeAndLength = static_cast<uint16_t>(code << 6);
  // Bodies of 63 bytes and more set the length bits to 0x3F and insert a four-byte little-endian
  // length after the header, moving the body up four bytes.
  if (length < 0x3F) {
    codeAndLength |= static_cast<uint16_t>(length);
  } else {
    codeAndLength |= 0x3F;
    const uint32_t longLength = static_cast<uint32_t>(length);
    const uint8_t lengthBytes[4] = {
        static_cast<uint8_t>(longLength), static_cast<uint8_t>(longLength >> 8),
        static_cast<uint8_t>(longLength >> 16), static_cast<uint8_t>(longLength >> 24)};
    out.insert(out.begin() + static_cast<std::ptrdiff_t>(headerAt + 2), lengthBytes,
               lengthBytes + 4);
  }
  // The code and length word is stored low byte first.
  out[headerAt] = static_cast<uint8_t>(codeAndLength);
  out[headerAt + 1] = static_cast<uint8_t>(codeAndLength >> 8);
}

}  // namespace vq::exports::swf
