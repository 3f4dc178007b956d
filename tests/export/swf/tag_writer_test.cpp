/*
 * WriteTag's output is checked byte for byte against fixed sequences. A parameterized suite covers
 * one case per tag kind and PlaceObject variant, and standalone tests cover move-record widths,
 * the long header, inputs that must throw, and rectangle encoding. Encode wraps WriteTag in a
 * fresh vector, so each expectation holds one whole tag, header included. Several cases differ
 * from a neighbour in a single field, which makes any change in their bytes point at that field.
 */
#include "export/swf/tag_writer.h"

#include <gtest/gtest.h>

#include <string>

namespace vq::exports::swf {
namespace {

using Bytes = std::vector<uint8_t>;

// The vector starts empty, so the result is exactly the bytes of this one tag.
Bytes Encode(const Tag& tag) {
  Bytes out;
  WriteTag(out, tag);
  return out;
}

// A 20-twip square drawn from the origin, then a curve: every kind of record once.
DefineShape SquareShape(Rgba color) {
  // Shape id 1, with bounds that cover the drawing and one fill style, which fillStyle0 = 1
  // selects.
  DefineShape shape;
  shape.id = 1;
  shape.bounds = {Twips{0}, Twips{20}, Twips{0}, Twips{20}};
  shape.fillStyles = {color};
  StyleChange start;
  start.moveTo = StyleChange::MoveTo{};
  start.fillStyle0 = 1;
  // The three straight edges sum to zero in x and in y, so the pen is back at the origin before
  // the curve starts.
  shape.records = {start, StraightEdge{Twips{20}, Twips{0}}, StraightEdge{Twips{0}, Twips{20}},
                   StraightEdge{Twips{-20}, Twips{-20}},
                   CurvedEdge{Twips{10}, Twips{0}, Twips{0}, Twips{10}}};
  return shape;
}

// The name becomes the test's suffix through the naming lambda at the end of the instantiation, so
// it must be a valid, unique identifier.
struct TagCase {
  std::string name;
  Tag tag;
  Bytes expected;
};

class TagWriterTest : public testing::TestWithParam<TagCase> {};

TEST_P(TagWriterTest, EncodesTheExpectedBytes) {
  EXPECT_EQ(Encode(GetParam().tag), GetParam().expected);
}

// The body shared by both shape cases. The translucent case inserts one byte at offset 11, so any
// change here shifts that insertion point too.
const Bytes kSquareBody = {0x01, 0x00, 0x30, 0x0A, 0x00, 0xA0, 0x01, 0x00, 0xFF,
                           0x00, 0x00, 0x00, 0x10, 0x0C, 0x1D, 0x05, 0x34, 0x54,
                           0xD3, 0x65, 0x91, 0xA8, 0x00, 0x50, 0x00};

// Head is taken by value, so it is the copy that grows and the caller's vector is left alone. It
// is used to put a header in front of kSquareBody.
Bytes Concat(Bytes head, const Bytes& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

// Only depth and isMove are set, so a case adds just the matrix or colour transform it is testing.
PlaceObject Move(uint16_t depth) {
  PlaceObject place;
  place.depth = depth;
  place.isMove = true;
  return place;
}

INSTANTIATE_TEST_SUITE_P(
    Tags, TagWriterTest,
    testing::Values(
        TagCase{"ShowFrame", ShowFrame{}, {0x40, 0x00}}, TagCase{"End", End{}, {0x00, 0x00}},
        TagCase{"Background", SetBackgroundColor{{255, 128, 0}}, {0x43, 0x02, 0xFF, 0x80, 0x00}},
        TagCase{"FileAttributes", FileAttributes{}, {0x44, 0x11, 0x00, 0x00, 0x00, 0x00}},
        TagCase{"PlaceCharacterOnly",
                PlaceObject{1, false, CharacterId{1}, std::nullopt, std::nullopt},
                {0x85, 0x06, 0x02, 0x01, 0x00, 0x01, 0x00}},
        TagCase{"MoveTranslateOnly",
                [] {
                  PlaceObject p = Move(2);
                  // 65536 is unit scale here; the half-scale case below uses 32768. So only the
                  // ±20-twip translation needs encoding.
                  p.matrix = Matrix{65536, 65536, 0, 0, Twips{20}, Twips{-20}};
                  return p;
                }(),
                {0x86, 0x06, 0x05, 0x02, 0x00, 0x0C, 0xA5, 0x80}},
        TagCase{"MoveTranslateInAWiderSharedWidth",
                [] {
                  PlaceObject p = Move(2);
                  p.matrix = Matrix{65536, 65536, 0, 0, Twips{20}, Twips{-20}};
                  // A shared width of 8 bits is forced, wider than ±20 needs. The expected bytes
                  // differ from the previous case only after the depth.
                  p.translateBits = 8;
                  return p;
                }(),
                {0x86, 0x06, 0x05, 0x02, 0x00, 0x10, 0x29, 0xD8}},
        TagCase{"MoveTranslateWidenedToEndItsFirstValueOnAByte",
                [] {
                  PlaceObject p = Move(2);
                  p.matrix = Matrix{65536, 65536, 0, 0, Twips{20}, Twips{-20}};
                  p.translateBits = 8;
                  // With alignment on, the writer may widen the translation fields so the first
                  // value ends on a byte boundary. The expected tag is one byte longer than the
                  // unaligned 8-bit case.
                  p.alignTranslation = true;
                  return p;
                }(),
                {0x87, 0x06, 0x05, 0x02, 0x00, 0x12, 0x14, 0xF6, 0x00}},
        TagCase{
            "MoveTranslateTooWideToAlignKeepsItsWidth",
            [] {
              // Aligning would take 33 bits, more than the 5-bit width field holds.
              PlaceObject p = Move(2);
              // Translations of ±2^28 twips, with alignment requested. The expected body has the
              // same length the unaligned form would take.
              p.matrix = Matrix{65536, 65536, 0, 0, Twips{1 << 28}, Twips{-(1 << 28)}};
              p.alignTranslation = true;
              return p;
            }(),
            {0x8C, 0x06, 0x05, 0x02, 0x00, 0x3C, 0x80, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00, 0x00}},
        TagCase{"MoveHalfScale",
                [] {
                  PlaceObject p = Move(1);
                  p.matrix = Matrix{32768, 32768, 0, 0, Twips{0}, Twips{0}};
                  return p;
                }(),
                {0x89, 0x06, 0x05, 0x01, 0x00, 0xC5, 0x00, 0x00, 0x80, 0x00, 0x00}},
        TagCase{"MoveScaleRotateTranslate",
                [] {
                  PlaceObject p = Move(1);
                  // Mixed terms: x scaled by 2 and y by one half, a second skew term of minus one,
                  // and a translation of a single twip. Each matrix part is written in one case.
                  p.matrix = Matrix{131072, 32768, 0, -65536, Twips{-1}, Twips{0}};
                  return p;
                }(),
                {0x8F, 0x06, 0x05, 0x01, 0x00, 0xCD, 0x00, 0x00, 0x08, 0x00, 0x0C, 0x40, 0x00, 0x10,
                 0x00, 0x00, 0xC0}},
        TagCase{"MoveMultiplyOnly",
                [] {
                  PlaceObject p = Move(1);
                  p.colorTransform =
                      ColorTransform{std::array<Fixed8, 4>{256, 256, 256, 128}, std::nullopt};
                  return p;
                }(),
                {0x89, 0x06, 0x09, 0x01, 0x00, 0x69, 0x00, 0x40, 0x10, 0x02, 0x00}},
        TagCase{"MoveAddOnly",
                [] {
                  PlaceObject p = Move(1);
                  p.colorTransform =
                      ColorTransform{std::nullopt, std::array<int16_t, 4>{0, 0, 0, -255}};
                  return p;
                }(),
                {0x89, 0x06, 0x09, 0x01, 0x00, 0xA4, 0x00, 0x00, 0x00, 0x40, 0x40}},
        TagCase{"MoveBackToOwnColours",
                [] {
                  PlaceObject p = Move(3);
                  // Neither part is set, and the transform is still written. A move can return a
                  // character to its own colours this way.
                  p.colorTransform = ColorTransform{};
                  return p;
                }(),
                {0x84, 0x06, 0x09, 0x03, 0x00, 0x00}},
        TagCase{"OpaqueShape", SquareShape({255, 0, 0, 255}), Concat({0x99, 0x00}, kSquareBody)},
        TagCase{"TranslucentShapeIsDefineShape3", SquareShape({255, 0, 0, 128}),
                [] {
                  Bytes body = kSquareBody;
                  // The same body as the opaque shape, with alpha inserted after the fill colour.
                  // The tag header also changes to the DefineShape3 form.
                  body.insert(body.begin() + 11, 0x80);  // the fill's alpha
                  return Concat({0x1A, 0x08}, body);
                }()}),
    [](const testing::TestParamInfo<TagCase>& info) { return info.param.name; });

TEST(TagWriterTest, MoveRecordsTakeTheWidthOfTheLargerCoordinate) {
  DefineShape shape = SquareShape({0, 0, 0, 255});
  StyleChange move;
  // The move's y is −3, but the width must fit x = 100. fillStyle1 is set so this style change is
  // not empty.
  move.moveTo = StyleChange::MoveTo{Twips{100}, Twips{-3}};
  move.fillStyle1 = 1;
  shape.records = {move};
  const Bytes out = Encode(shape);
  // The records end the tag, so the last five bytes hold only the encoded move record and its end
  // mark.
  const Bytes records(out.end() - 5, out.end());
  EXPECT_EQ(records, (Bytes{0x15, 0x0C, 0x9F, 0xB0, 0x00}));
}

TEST(TagWriterTest, ALongBodyGetsTheLongHeader) {
  DefineShape shape = SquareShape({0, 0, 0, 255});
  // Forty extra edges push the body past the length that the short header's 6-bit field holds.
  for (int i = 0; i < 40; ++i) shape.records.push_back(StraightEdge{Twips{1000}, Twips{-1000}});
  const Bytes out = Encode(shape);
  ASSERT_GE(out.size(), 6u);
  EXPECT_EQ(out[0], 0xBF);  // DefineShape (2 << 6) with the long-length mark 0x3F
  EXPECT_EQ(out[1], 0x00);
  // The little-endian length in bytes 2 to 5. out[5] is cast before the 24-bit shift because the
  // promoted int could overflow.
  const uint32_t length = out[2] | out[3] << 8 | out[4] << 16 | static_cast<uint32_t>(out[5]) << 24;
  EXPECT_EQ(length, out.size() - 6);
  EXPECT_GE(length, 63u);
}

TEST(TagWriterTest, RecordsThatCannotBeEncodedFailLoudly) {
  DefineShape tooLong = SquareShape({0, 0, 0, 255});
  // A single edge of 70000 twips is beyond what the writer encodes, so the whole tag must throw
  // instead of writing truncated bits.
  tooLong.records.push_back(StraightEdge{Twips{70000}, Twips{0}});
  EXPECT_THROW(Encode(tooLong), std::logic_error);

  DefineShape emptyChange = SquareShape({0, 0, 0, 255});
  emptyChange.records.push_back(StyleChange{});  // would read as the end of the shape
  EXPECT_THROW(Encode(emptyChange), std::logic_error);

  PlaceObject place = Move(1);
  // A red multiply term of 16384, with 256 as one, is out of range for the transform's fields and
  // must throw.
  place.colorTransform = ColorTransform{std::array<Fixed8, 4>{16384, 256, 256, 256}, std::nullopt};
  EXPECT_THROW(Encode(place), std::logic_error);
}

TEST(RectTest, EncodesTheClassicStageSize) {
  Bytes out;
  BitWriter writer(out);
  // Twips::FromPixels gives 11000 and 8000 twips for 550 by 400 pixels. Both sizes share one bit
  // width in the rectangle's header.
  WriteRect(writer, {Twips{0}, Twips::FromPixels(550), Twips{0}, Twips::FromPixels(400)});
  EXPECT_EQ(out, (Bytes{0x78, 0x00, 0x05, 0x5F, 0x00, 0x00, 0x0F, 0xA0, 0x00}));
}

}  // namespace
}  // namespace vq::exports::swf
