#include "export/swf/tag_writer.h"

#include <algorithm>
#include <stdexcept>

namespace vq::exports::swf {
namespace {

enum TagCode : uint16_t {
  kEnd = 0,
  kShowFrame = 1,
  kDefineShape = 2,
  kSetBackgroundColor = 9,
  kPlaceObject2 = 26,
  kDefineShape3 = 32,
  kFileAttributes = 69,
};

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
  if (needed > 17) throw std::logic_error("edge too long for one shape record");
  return std::max(needed, 2);
}

class ShapeRecordWriter {
 public:
  ShapeRecordWriter(BitWriter& writer, int fillBits) : writer_(writer), fillBits_(fillBits) {}

  void operator()(const StyleChange& change) const {
    if (!change.moveTo && !change.fillStyle0 && !change.fillStyle1) {
      throw std::logic_error("an empty style change would end the shape");
    }
    writer_.WriteUbits(1, 0);  // not an edge
    writer_.WriteBit(false);   // no new styles
    writer_.WriteBit(false);   // no line style
    writer_.WriteBit(change.fillStyle1.has_value());
    writer_.WriteBit(change.fillStyle0.has_value());
    writer_.WriteBit(change.moveTo.has_value());
    if (change.moveTo) {
      const int bits = MaxSbits(change.moveTo->x.value, change.moveTo->y.value);
      writer_.WriteUbits(5, static_cast<uint32_t>(bits));
      writer_.WriteSbits(bits, change.moveTo->x.value);
      writer_.WriteSbits(bits, change.moveTo->y.value);
    }
    if (change.fillStyle0) writer_.WriteUbits(fillBits_, *change.fillStyle0);
    if (change.fillStyle1) writer_.WriteUbits(fillBits_, *change.fillStyle1);
  }

  void operator()(const StraightEdge& edge) const {
    writer_.WriteBit(true);  // edge
    writer_.WriteBit(true);  // straight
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
  int fillBits_;
};

bool AllOpaque(const std::vector<Rgba>& colors) {
  return std::all_of(colors.begin(), colors.end(), [](const Rgba& c) { return c.a == 255; });
}

// Appends a tag's body and returns its code.
class TagBodyWriter {
 public:
  explicit TagBodyWriter(BitWriter& writer) : writer_(writer) {}

  uint16_t operator()(const FileAttributes&) const {
    writer_.WriteU32(0);
    return kFileAttributes;
  }

  uint16_t operator()(const SetBackgroundColor& tag) const {
    WriteRgb(writer_, tag.color);
    return kSetBackgroundColor;
  }

  uint16_t operator()(const DefineShape& tag) const {
    const bool withAlpha = !AllOpaque(tag.fillStyles);
    const std::size_t fillCount = tag.fillStyles.size();
    if (fillCount >= 255) throw std::logic_error("too many fill styles for one shape");
    writer_.WriteU16(tag.id);
    WriteRect(writer_, tag.bounds);
    writer_.WriteU8(static_cast<uint8_t>(fillCount));
    for (const Rgba& color : tag.fillStyles) {
      writer_.WriteU8(0x00);  // solid fill
      WriteRgb(writer_, {color.r, color.g, color.b});
      if (withAlpha) writer_.WriteU8(color.a);
    }
    writer_.WriteU8(0);  // no line styles
    const int fillBits = CountUbits(static_cast<uint32_t>(fillCount));
    writer_.WriteUbits(4, static_cast<uint32_t>(fillBits));
    writer_.WriteUbits(4, 0);
    const ShapeRecordWriter recordWriter(writer_, fillBits);
    for (const ShapeRecord& record : tag.records) std::visit(recordWriter, record);
    writer_.WriteUbits(6, 0);  // end of shape
    writer_.Align();
    return withAlpha ? kDefineShape3 : kDefineShape;
  }

  uint16_t operator()(const PlaceObject& tag) const {
    writer_.WriteUbits(4, 0);  // no clip actions, clip depth, name or ratio
    writer_.WriteBit(tag.colorTransform.has_value());
    writer_.WriteBit(tag.matrix.has_value());
    writer_.WriteBit(tag.characterId.has_value());
    writer_.WriteBit(tag.isMove);
    writer_.WriteU16(tag.depth);
    if (tag.characterId) writer_.WriteU16(*tag.characterId);
    if (tag.matrix) {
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
  writer.WriteBit(present);
  if (!present) return;
  const int bits = MaxSbits(first, second);
  writer.WriteUbits(5, static_cast<uint32_t>(bits));
  writer.WriteFbits(bits, first);
  writer.WriteFbits(bits, second);
}

void WriteMatrix(BitWriter& writer, const Matrix& matrix, int minTranslateBits,
                 bool alignTranslation) {
  WriteFixedPair(writer, matrix.scaleX != (1 << 16) || matrix.scaleY != (1 << 16), matrix.scaleX,
                 matrix.scaleY);
  WriteFixedPair(writer, matrix.rotateSkew0 != 0 || matrix.rotateSkew1 != 0, matrix.rotateSkew0,
                 matrix.rotateSkew1);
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
  for (const auto& terms : {transform.mult, transform.add}) {
    if (!terms) continue;
    for (int16_t term : *terms) bits = std::max(bits, CountSbits(term));
  }
  if (bits > 15) throw std::logic_error("colour term does not fit its bit field");
  writer.WriteBit(transform.add.has_value());
  writer.WriteBit(transform.mult.has_value());
  writer.WriteUbits(4, static_cast<uint32_t>(bits));
  for (const auto& terms : {transform.mult, transform.add}) {
    if (!terms) continue;
    for (int16_t term : *terms) writer.WriteSbits(bits, term);
  }
  writer.Align();
}

void WriteTag(std::vector<uint8_t>& out, const Tag& tag) {
  // The body goes straight after a short header; a long body moves up to make room.
  const std::size_t headerAt = out.size();
  out.resize(headerAt + 2);
  BitWriter writer(out);
  const uint16_t code = std::visit(TagBodyWriter(writer), tag);
  writer.Align();
  const std::size_t length = out.size() - headerAt - 2;
  uint16_t codeAndLength = static_cast<uint16_t>(code << 6);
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
  out[headerAt] = static_cast<uint8_t>(codeAndLength);
  out[headerAt + 1] = static_cast<uint8_t>(codeAndLength >> 8);
}

}  // namespace vq::exports::swf
