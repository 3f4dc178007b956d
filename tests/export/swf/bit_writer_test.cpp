/*
 * Tests the bit writer, which packs fields into a byte vector from the most significant bit down.
 * Whole-byte fields align first and are written little-endian, and a value that overflows its
 * field throws `std::logic_error`. The `Count*bits` helpers give the fewest bits a value needs.
 */
#include "export/swf/bit_writer.h"

#include <gtest/gtest.h>

#include <climits>  // INT32_MIN, INT32_MAX
#include <stdexcept>

namespace vq::exports::swf {
namespace {

using Bytes = std::vector<uint8_t>;

// Trace: 101 then 10010 fill the first byte as 10110010. -3 in four bits is 1101, and then the
// single 1 follows, so Align pads with zeros to 11011000.
TEST(BitWriterTest, FillsBytesFromTheMostSignificantBit) {
  Bytes out;
  BitWriter writer(out);
  writer.WriteUbits(3, 0b101);
  writer.WriteUbits(5, 0b10010);
  writer.WriteSbits(4, -3);  // 1101
  writer.WriteBit(true);
  writer.Align();
  EXPECT_EQ(out, (Bytes{0b10110010, 0b11011000}));
}

// 0xABC in 12 bits leaves 0xC in the high half of the second byte, and WriteU8 pads its low half
// with zeros to 0xC0.
TEST(BitWriterTest, ByteFieldsAlignFirstAndAreLittleEndian) {
  Bytes out;
  BitWriter writer(out);
  writer.WriteUbits(12, 0xABC);
  writer.WriteU8(0x11);
  writer.WriteU16(0x1234);
  writer.WriteU32(0x89ABCDEF);
  EXPECT_EQ(out, (Bytes{0xAB, 0xC0, 0x11, 0x34, 0x12, 0xEF, 0xCD, 0xAB, 0x89}));
}

// 32 + 17 + 7 bits end on a byte edge, so INT32_MIN starts byte-aligned without Align.
TEST(BitWriterTest, FieldsWiderThanAByteAndFullWidthValues) {
  Bytes out;
  BitWriter writer(out);
  writer.WriteUbits(32, 0xDEADBEEF);
  writer.WriteSbits(17, -65536);  // 1 0000 0000 0000 0000
  writer.WriteUbits(7, 0);
  writer.WriteSbits(32, INT32_MIN);
  EXPECT_EQ(out, (Bytes{0xDE, 0xAD, 0xBE, 0xEF, 0x80, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00}));
}

// Three signed bits hold -4..3. The refused writes leave no bits behind, since the output holds
// only 100 and 011 padded with zeros.
TEST(BitWriterTest, AValueThatDoesNotFitItsFieldIsRefused) {
  Bytes out;
  BitWriter writer(out);
  EXPECT_THROW(writer.WriteUbits(3, 8), std::logic_error);
  EXPECT_THROW(writer.WriteSbits(3, 4), std::logic_error);
  EXPECT_THROW(writer.WriteSbits(3, -5), std::logic_error);
  EXPECT_THROW(writer.WriteUbits(0, 1), std::logic_error);
  writer.WriteSbits(3, -4);
  writer.WriteSbits(3, 3);
  writer.WriteSbits(0, 0);
  writer.Align();
  EXPECT_EQ(out, (Bytes{0b10001100}));
}

// The signed counts include a sign bit, so 1 needs 2 bits and -1 needs only 1.
TEST(BitWriterTest, CountsTheFewestBitsOfAValue) {
  struct Case {
    int32_t value;
    int ubits;  // -1: negative, no unsigned count
    int sbits;
  };
  const Case cases[] = {
      {0, 0, 0},       {1, 1, 2},           {-1, -1, 1},         {2, 2, 3},       {-2, -1, 2},
      {255, 8, 9},     {256, 9, 10},        {-256, -1, 9},       {32767, 15, 16}, {-32768, -1, 16},
      {32768, 16, 17}, {INT32_MAX, 31, 32}, {INT32_MIN, -1, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(CountSbits(c.value), c.sbits);
    EXPECT_EQ(CountFbits(c.value), c.sbits);
    if (c.ubits >= 0) {
      EXPECT_EQ(CountUbits(static_cast<uint32_t>(c.value)), c.ubits);
    }
  }
  EXPECT_EQ(CountUbits(0xFFFFFFFFu), 32);
}

}  // namespace
}  // namespace vq::exports::swf
